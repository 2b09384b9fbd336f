#pragma once
// A screen opener that opens nothing and keeps every action it is asked to run, for the
// tests of a drill-down to a screen of a later folder (core/UScreenOpener.h). Put in place
// for the test's scope:
//
//   qxtest::RecordingOpener opener;
//   qxtest::OpenerInPlace in{&opener};
//   ...double click...
//   QCOMPARE(opener.runs.last().formClass, "TFRepKala");

#include "core/UScreenOpener.h"

#include <QList>

namespace qxtest {

struct RecordingOpener : TScreenOpener {
    QList<TActionDef> runs;
    void Run(const TActionDef& def) override { runs << def; }
    QWidget* OpenScreen(const TActionDef&) override { return nullptr; }
    QWidget* FindScreen(const QString&) const override { return nullptr; }
    void BringToFront(QWidget*) override {}
};

// The opener in place while it lives; the one before it afterwards.
class OpenerInPlace {
public:
    explicit OpenerInPlace(TScreenOpener* opener) : before_(ScreenOpener()) { SetScreenOpener(opener); }
    ~OpenerInPlace() { SetScreenOpener(before_); }
    OpenerInPlace(const OpenerInPlace&) = delete;
    OpenerInPlace& operator=(const OpenerInPlace&) = delete;
    TScreenOpener* Before() const { return before_; }

private:
    TScreenOpener* before_;
};

} // namespace qxtest
