#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace TweenTest {

// A float the tests tween, with a count of writes (a zero-delta update must make none).
struct Value {
    float V = 0.0f;
    int Writes = 0;
    std::function<float()> Get() {
        return [this] { return V; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            V = v;
            ++Writes;
        };
    }
};

// Recorded callback names, compared as a whole to pin order.
struct Log {
    std::vector<std::string> Entries;
    std::function<void()> Note(std::string what) {
        return [this, what] { Entries.push_back(what); };
    }
};

class TweenFixture : public ::testing::Test {
protected:
    static void Step(float seconds) { Engine::TweenManager::Tick(seconds, seconds); }
    // Runs `seconds` in frames of `frame` seconds (the last one shorter).
    static void Run(float seconds, float frame) {
        while (seconds > 1e-6f) {
            const float d = seconds < frame ? seconds : frame;
            Step(d);
            seconds -= d;
        }
    }
    Engine::Tween Linear(Value& value, float end, float duration) {
        return Engine::Tween::To<float>(value.Get(), value.Set(), end, duration).SetEase(Engine::Ease::Linear);
    }
};

}  // namespace TweenTest
