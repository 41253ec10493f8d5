// The one object that answers for T while it lives: it registers itself and clears the slot
// when it goes, so that lower layers can ask without naming who answers.
#pragma once

template <class T>
class CurrentInstance {
public:
    static T* Current() { return current_; }

protected:
    static void SetCurrent(T* current) { current_ = current; }

private:
    static inline T* current_ = nullptr;
};
