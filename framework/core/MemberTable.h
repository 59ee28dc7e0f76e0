// A class's member functions of one signature, each named by a small index: a handler that holds an object
// and the index of its member fits std::function's inline room, where an object with a member pointer does not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qk {

// Main thread only. A member is added the first time it is named and keeps its index for the process: the
// table holds no game state (only which members the code subscribes, a handful a class), so it is not
// reset, and a handler still held by a component that the registry no longer names stays valid.
template <class T, class Member>
class MemberTable {
public:
    static std::uint32_t IndexOf(Member member) {
        std::vector<Member>& members = Members();
        auto found = std::find(members.begin(), members.end(), member);
        if (found == members.end()) found = members.insert(members.end(), member);
        return static_cast<std::uint32_t>(found - members.begin());
    }
    static Member At(std::uint32_t index) { return Members()[index]; }

private:
    static std::vector<Member>& Members() {
        static std::vector<Member> members;
        return members;
    }
};

// An object's member as a callable of two words (the object and its member's index).
template <class T, class... Args>
struct MemberCall {
    using Member = void (T::*)(Args...);

    MemberCall(T& target, Member member) : Target(&target), Index(MemberTable<T, Member>::IndexOf(member)) {}
    void operator()(Args... args) const { (Target->*MemberTable<T, Member>::At(Index))(args...); }

    T* Target;
    std::uint32_t Index;
};

}  // namespace qk
