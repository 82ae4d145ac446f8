#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/Gallery.h"
#include "collection/nrbf/NrbfDictionary.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TestEngine.h"

using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A fresh run of the app for each test: an engine with its own data folder and an empty
// collection; the save file and the file fault hook are the test's own.
class GalleryTestBase : public ::testing::Test {
protected:
    void SetUp() override { Gallery::ResetForTests(); }
    void TearDown() override {
        platform::atomic_file::SetFaultHookForTests(nullptr);
        Gallery::ResetForTests();
    }

    std::string SavePath() const { return engine.DataDir() + "/toysCount.gd"; }
    static Pairs Entries() { return Gallery::Collection().Entries(); }
    std::vector<std::string> LogLines() { return engine->GetRecorder().Texts("log", "text"); }
    std::vector<std::string> SavedPaths() { return engine->GetRecorder().Texts("save", "path"); }

    // The save file's bytes, or none when there is no regular file to read.
    std::optional<Bytes> SavedBytes() const {
        std::error_code code;
        if (!std::filesystem::is_regular_file(SavePath(), code)) {
            return std::nullopt;
        }
        std::ifstream file(SavePath(), std::ios::binary);
        Bytes bytes(std::filesystem::file_size(SavePath()));
        file.read(reinterpret_cast<char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    // The pairs of the save file, or none when there is no readable one.
    std::optional<Pairs> SavedPairs() const {
        const std::optional<Bytes> bytes = SavedBytes();
        if (!bytes) {
            return std::nullopt;
        }
        return nrbf::ReadInt32Dictionary(*bytes);
    }
    void PutSaveFile(const Bytes& bytes) const {
        std::ofstream file(SavePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good());
    }
    void AddAll(const std::vector<std::int32_t>& toys) const {
        for (const std::int32_t toy : toys) {
            Gallery::AddtoGallery(toy);
        }
    }

    static std::string FixturePath(const std::string& file) {
        return TestEngine::SourceDir() + "/tests/data/collection/nrbf/" + file;
    }
    // The reference serialiser's message of a fixture.
    static Bytes Fixture(const std::string& name) {
        std::ifstream file(FixturePath(name + ".gd"), std::ios::binary);
        EXPECT_TRUE(file) << "missing fixture " << name;
        return Bytes(std::istreambuf_iterator<char>(file), {});
    }
    // The pairs a reader must get from a fixture, one "key:value" line each.
    static Pairs FixturePairs(const std::string& name) {
        std::ifstream file(FixturePath(name + ".pairs"));
        EXPECT_TRUE(file) << "missing fixture " << name;
        Pairs pairs;
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t colon = line.find(':');
            pairs.emplace_back(std::stoi(line.substr(0, colon)), std::stoi(line.substr(colon + 1)));
        }
        return pairs;
    }

    TestEngine engine;
};
