#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "Engine/Tween/TweenCore.h"

namespace Engine {

// What a value type needs to be tweened: T + T, T - T, T * float, and a size of a change (for
// speed-based tweens). Specialise for types whose size is not a plain magnitude.
template <class T>
struct TweenValueTraits {
    static float Magnitude(const T& change) { return change.Magnitude(); }
};
template <>
struct TweenValueTraits<float> {
    static float Magnitude(float change) { return std::fabs(change); }
};

// A tween of one value read through a getter and written through a setter. The start value is
// read when the tween first starts (after its delay), and kept for restarts and rewinds.
template <class T>
class Tweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Rewrites the end once the start is known (for example the shortest way round for angles).
    using EndAdjust = void (*)(const T& start, T& end);

    void Setup(Getter getter, Setter setter, T end, float duration) {
        m_Getter = std::move(getter);
        m_Setter = std::move(setter);
        m_End = end;
        m_Duration = duration > 0.0f ? duration : 0.0f;
    }
    void SetEndAdjust(EndAdjust adjust) { m_Adjust = adjust; }

    void SetRelative(bool relative) override {
        if (!m_FromApplied && !IsStarted()) m_Relative = relative;
    }

    // From-mode: the given end becomes the start and the current value the end. It is applied at
    // once, so a paused from-tween already shows its start.
    void SetFrom(bool relative) override {
        if (m_FromApplied || IsStarted() || !m_Getter) return;
        const T current = m_Getter();
        SetFromValue(relative ? current + m_End : m_End, current);
    }
    void SetFromValue(const T& from) {
        if (m_FromApplied || IsStarted() || !m_Getter) return;
        SetFromValue(from, m_Relative ? m_Getter() + m_End : m_End);
    }

    const T& GetStartValue() const { return m_Start; }
    const T& GetEndValue() const { return m_End; }

protected:
    void Startup() override {
        if (m_FromApplied) return;
        m_Start = m_Getter();
        if (m_Relative) m_End = m_Start + m_End;
        if (m_Adjust) m_Adjust(m_Start, m_End);
        m_Change = m_End - m_Start;
    }

    void Evaluate(float position, int loop, bool, bool) override {
        if (TargetGone()) return;
        float t = m_Duration > 0.0f ? position / m_Duration : 1.0f;
        if (m_LoopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
        float progress = EvaluateEase(m_Ease, t);
        if (m_LoopType == LoopType::Incremental) progress += float(loop);
        m_Setter(m_Start + m_Change * progress);
    }

    float ChangeMagnitude() const override { return TweenValueTraits<T>::Magnitude(m_Change); }

    void ResetForPool() override {
        TweenCore::ResetForPool();
        m_Getter = nullptr;
        m_Setter = nullptr;
        m_Adjust = nullptr;
        m_Start = m_End = m_Change = T{};
        m_Relative = false;
        m_FromApplied = false;
    }

private:
    void SetFromValue(const T& from, const T& to) {
        m_Start = from;
        m_End = to;
        if (m_Adjust) m_Adjust(m_Start, m_End);
        m_Change = m_End - m_Start;
        m_FromApplied = true;
        if (!TargetGone()) m_Setter(m_Start);
    }

    Getter m_Getter;
    Setter m_Setter;
    EndAdjust m_Adjust = nullptr;
    T m_Start{};
    T m_End{};
    T m_Change{};
    bool m_Relative = false;
    bool m_FromApplied = false;
};

}  // namespace Engine
