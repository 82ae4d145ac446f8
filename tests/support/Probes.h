/*
 * Turns the engine's callbacks into text entries of the form "tag:hook", such as "probe:frame", so
 * a test can compare their order across objects. Scene data sets the tag and the switches through
 * ReadFields, and the hooks and the two operations all write through Note.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldReader.h"

// A behaviour for engine tests that writes every hook it gets into a shared journal.
class Probe : public platform::BehaviourOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    // One list serves every probe in the process and outlives the engines, so entries of an
    // earlier test remain until someone clears them.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string tag = "probe";
    platform::ObjectRef other;
    bool keepAlive = false;
    bool throwInFrame = false;
    int frames = 0;

    void ReadFields(platform::FieldReader& fields) override {
        fields.Optional("tag", tag);
        other = fields.OptionalObject("other");
        fields.Optional("keepAlive", keepAlive);
        fields.Optional("throwInFrame", throwInFrame);
    }
    void OnCreate() override {
        Note("create");
        if (keepAlive) {
            Object().KeepAlive();
        }
    }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        ++frames;
        Note("frame");
        // Thrown after counting and noting, so the failing frame still shows in frames and in the
        // journal.
        if (throwInFrame) {
            throw std::runtime_error("probe failed on purpose");
        }
    }
    void OnPhysicsStep() override { Note("physics"); }
    void OnShown() override { Note("shown"); }
    void OnDestroyed() override { Note("destroyed"); }
    void Ping() { Note("ping"); }
    void Say(const std::string& text) { Note("say " + text); }

    const platform::OperationTable& Operations() const override {
        // Built on the first call and shared by all probes; Ping takes no argument, Say takes a
        // text.
        static const platform::OperationTable table = platform::OperationTable::For<Probe>()
                                                          .Add("Ping", &Probe::Ping)
                                                          .Add("Say", &Probe::Say);
        return table;
    }

    void Note(const std::string& what) { Journal().push_back(tag + ":" + what); }
};
