// What a test leaves waiting on the event loop (a timer that answers the
// next dialog, an input event or a call deferred until the loop runs) must
// not run in the next test of the same process: it would act on windows and
// stack objects that are gone. Each such timer or call is given the test's
// scope as its parent or context, and the fixture ends the scope when the
// test ends, which cancels whatever is still pending.
#pragma once

#include <QObject>

#include <memory>

namespace testsupport {

inline std::unique_ptr<QObject>& TestScopeHolder()
{
    static std::unique_ptr<QObject> scope;
    return scope;
}

// The scope of the test that runs now, made when first asked for.
inline QObject* TestScope()
{
    std::unique_ptr<QObject>& scope = TestScopeHolder();
    if (!scope)
        scope = std::make_unique<QObject>();
    return scope.get();
}

// Ends the scope: the timers it parents go, and calls deferred with it as
// their context are dropped.
inline void EndTestScope() { TestScopeHolder().reset(); }

}  // namespace testsupport
