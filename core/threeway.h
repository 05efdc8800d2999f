#pragma once

namespace core {

// One place of a three-way merge: a value changed on one side takes that side's, changed
// on both to the same value takes it, changed on both to different values is a conflict
// that keeps ours.
template <class Value>
struct ThreeWay {
    Value value;
    bool conflict = false;
};

template <class Value>
ThreeWay<Value> threeWay(const Value& base, const Value& ours, const Value& theirs)
{
    if (ours == theirs || theirs == base)
        return {ours};
    if (ours == base)
        return {theirs};
    return {ours, true};
}

} // namespace core
