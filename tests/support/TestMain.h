#pragma once
// One QtTest executable per folder: each test file registers its classes with
// QX_TEST_CLASS, and the shared main runs them all, offscreen, with the program's
// application-wide settings (fonts, time zone).

#include <QObject>
#include <functional>

namespace qxtest {

using Factory = std::function<QObject*()>;
// file is the registering source file: the classes run in the order of their files' paths
// and, within a file, of registration, however the build batches the files.
int Register(const char* name, const char* file, Factory f);

// Forgets a request to leave the program (QCoreApplication::exit with no event loop
// running), which would otherwise end every later modal dialog at once. The shared main
// calls it after each class; a test whose code asks to leave calls it itself.
void ClearQuitRequest();

} // namespace qxtest

#define QX_TEST_CLASS(Class) \
    static const int qx_test_registered_##Class = ::qxtest::Register(#Class, __FILE__, [] { return static_cast<QObject*>(new Class); });
