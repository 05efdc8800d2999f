#pragma once

#include <functional>

// Runs `body` in a child process and returns its exit status. With `unprivileged`, the
// child gives up root first, so that permission checks apply even when the tests run
// as root. With `maxFileBytes` above zero, the child cannot write files beyond that
// size, which fails writes as a full disk would.
int runRestricted(const std::function<int()>& body, bool unprivileged, long maxFileBytes = 0);
