/*
 * Works out a .NET dictionary's bucket count by replaying its growth, with no state kept between
 * calls. DictionaryHashSize starts at the smallest table prime and calls ExpandPrime until the
 * entries fit. ExpandPrime doubles the size and GetPrime rounds the result up to a prime, from the
 * table first and by trial division beyond it.
 */
#include "collection/nrbf/HashPrimes.h"

#include <array>
#include <limits>

namespace nrbf {

namespace {

// The bucket sizes .NET's hashing helpers pick from before they search for a prime.
constexpr std::array<std::int32_t, 72> primes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// The largest array size .NET allows; the dictionary stops growing there.
constexpr std::int32_t maxPrimeArrayLength = 0x7FEFFFFD;

// Primes p with p - 1 divisible by this are skipped, as .NET's helper skips them.
constexpr std::int32_t hashPrime = 101;

bool IsPrime(std::int32_t candidate) {
    if ((candidate & 1) == 0) {
        return candidate == 2;
    }
    // Dividing instead of squaring the divisor keeps the bound from overflowing for candidates
    // near the 32-bit limit.
    for (std::int32_t divisor = 3; divisor <= candidate / divisor; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

std::int32_t GetPrime(std::int32_t min) {
    for (const std::int32_t prime : primes) {
        if (prime >= min) {
            return prime;
        }
    }
    // Setting the low bit makes the start odd, so steps of 2 pass over even numbers: after 7199369
    // the search for 14398738 begins at 14398739.
    for (std::int32_t candidate = min | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % hashPrime != 0) {
            return candidate;
        }
    }
    return min;
}

std::int32_t ExpandPrime(std::int32_t oldSize) {
    // Doubled in 64 bits, since a size from 2^30 up would overflow 32.
    const std::int64_t newSize = 2 * static_cast<std::int64_t>(oldSize);
    if (newSize > maxPrimeArrayLength && maxPrimeArrayLength > oldSize) {
        return maxPrimeArrayLength;
    }
    return GetPrime(static_cast<std::int32_t>(newSize));
}

}  // namespace

std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    std::int32_t size = GetPrime(0);
    // For 8 entries the size goes from 3 to 7 (from 6) and then 17 (from 14).
    while (static_cast<std::size_t>(size) < count && size < maxPrimeArrayLength) {
        size = ExpandPrime(size);
    }
    return size;
}

}  // namespace nrbf
