// The defined-value lists: filtering as the user types, choosing, creating, renaming and
// deleting values, one list apart from another, and the shared lookup refreshed.

#include "core/ErrorLog.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/tests/HelpersWorld.h"
#include "platform/grid/GridView.h"
#include "shell/UDefined_Value.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace sharetest {
// Must match the definition in tst_shareform.cpp, since the linker joins the two. The default
// argument there is not visible here, so the class name has to be passed.
QStringList messages(const qxtest::DialogScript& script, const char* dialogClass);
} // namespace sharetest

namespace {

// Walks the rows the current filter lets through and leaves the data set at its end, so a caller
// that needs a certain current row has to locate it again.
QStringList shownNotes(db::DataSet& d)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(u"Note").AsString();
    return out;
}

// Fixes the dialog class to leave out. The call is qualified because this overload hides the other
// name inside the unnamed namespace.
QStringList messages(const qxtest::DialogScript& script) { return sharetest::messages(script, "TFDefined_Value"); }

// Puts the shared data module back as it was.
struct FDM2Guard {
    // Read when the guard is created, so the guard must be declared before FDM2 is redirected. It
    // also has to come before the local TFDM2, so that the pointer is restored after that object
    // is destroyed.
    TFDM2* previous = FDM2;
    ~FDM2Guard() { FDM2 = previous; }
};

} // namespace

// Works on one database for the whole class; init rewrites the table before each test, so the
// tests do not depend on their order.
class TstDefinedValue : public QObject {
    Q_OBJECT
    std::unique_ptr<helperstest::World> w;

    // Reads the table directly, past the dialog and its data set, as text such as 1:a,2:b in
    // number order. A list without rows gives null, which becomes an empty string.
    QString list(int kind, int typ)
    {
        return w->yearValue(QStringLiteral("SELECT string_agg(Num || ':' || Note, ',' ORDER BY Num) FROM Defined_Value "
                                           "WHERE Kind = %1 AND Typ = %2").arg(kind).arg(typ)).toString();
    }

private slots:
    void initTestCase() { w = std::make_unique<helperstest::World>(QStringLiteral("defvalue")); }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Only the list with Kind 6 and Typ 2 has rows. Kind 6 with Typ 1 starts empty, which the
        // tests on DFT_Kh_Factor need.
        w->year(QStringLiteral("DELETE FROM Defined_Value;"
                               "INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES "
                               "(1, 'فروش نقدی', 6, 2), (2, 'فروش اقساطی', 6, 2), (3, 'تخفیف ویژه', 6, 2)"));
    }

    void everyListHasItsKindAndTexts()
    {
        QCOMPARE(DefinedValueKind(DFT_Bank).Kind, 0);
        QCOMPARE(DefinedValueKind(DFT_PVajhAzSandogh).Typ, 2);
        QCOMPARE(DefinedValueKind(DFT_BKh_Factor).Kind, 6);
        QCOMPARE(DefinedValueKind(DFT_BKh_Factor).Typ, 4);
        QCOMPARE(DefinedValueKind(DFT_BankSanad).NewHeading, QStringLiteral("ايجاد شرح پيش فرض براي ثبت درآمد"));
        QCOMPARE(DefinedValueKind(DFT_ReasonOfReturn).Kind, 16);
        QCOMPARE(DefinedValueKind(DFT_ReasonOfReturn).Caption, QStringLiteral("نمايش دلايل برگشت"));
        // Each (Kind, Typ) is one list.
        QSet<QPair<int, int>> seen;
        // The pairs go into a set, so two types with the same Kind and Typ would make it smaller
        // than the number of types. Such a clash would mix the values of two lists.
        for (int t = 0; t < DefinedValueTypeCount; ++t)
            seen.insert({DefinedValueKind(TDefined_Value_Type(t)).Kind, DefinedValueKind(TDefined_Value_Type(t)).Typ});
        QCOMPARE(int(seen.size()), DefinedValueTypeCount);
    }

    void theCallingFieldFiltersAndAChosenRowIsReturned()
    {
        qxtest::DialogScript script;
        TFDefined_Value d;
        d.Defined_Value_Type = DFT_Fo_Factor;
        // The caller's text is put in before the dialog opens, so the list appears already
        // filtered: two of the three values contain it. The cursor stands at the end so that
        // typing goes on from there.
        d.cxTextEdit1->setText(QStringLiteral("فروش"));
        script.Do([](QDialog& dlg) {
            auto& v = static_cast<TFDefined_Value&>(dlg);
            QCOMPARE(v.windowTitle(), QStringLiteral("نمايش شرح هاي پيش فرض براي فاكتور فروش"));
            QCOMPARE(shownNotes(v.MsDefValue), (QStringList{QStringLiteral("فروش نقدی"), QStringLiteral("فروش اقساطی")}));
            QCOMPARE(v.focusWidget(), static_cast<QWidget*>(v.cxTextEdit1));
            QCOMPARE(v.cxTextEdit1->cursorPosition(), v.cxTextEdit1->text().size());
            // Delete in the search box clears it and shows the whole list.
            QTest::keyClick(v.cxTextEdit1, Qt::Key_Delete);
            QCOMPARE(v.MsDefValue.RecordCount(), 3);
            v.cxTextEdit1->setText(QStringLiteral("اقساط"));
            QCOMPARE(v.MsDefValue.RecordCount(), 1);
            QCOMPARE(v.FilterStr, QStringLiteral("اقساط"));
            // Enter moves to the grid, Enter there chooses.
            QTest::keyRelease(v.cxTextEdit1, Qt::Key_Return);
            QCOMPARE(v.focusWidget(), static_cast<QWidget*>(v.Grid1));
            QTest::keyClick(v.Grid1, Qt::Key_Return);
        });
        QCOMPARE(d.ShowModal(), int(mrOk));
        QString value;
        d.GetValue(value);
        QCOMPARE(value, QStringLiteral("فروش اقساطی"));
    }

    void anEmptyListChoosesNothing()
    {
        qxtest::DialogScript script;
        TFDefined_Value d;
        d.Defined_Value_Type = DFT_Kh_Factor;   // Kind 6, Typ 1: empty
        script.Do([](QDialog& dlg) {
            auto& v = static_cast<TFDefined_Value&>(dlg);
            // Confirming without a row brings the message and keeps the dialog open. Esc then
            // closes it with mrCancel, unlike the shared dialog, where Esc gives mrAbort.
            QTest::keyClick(&v, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(v.isVisible());
            QTest::keyClick(&v, Qt::Key_Escape);
        });
        script.Answer(mrOk);
        QCOMPARE(d.ShowModal(), int(mrCancel));
        QCOMPARE(messages(script), QStringList{kMsgNothingChosen});
        // Starts with a text so that the check proves GetValue overwrites it when nothing was
        // chosen.
        QString value = QStringLiteral("x");
        d.GetValue(value);
        QVERIFY(value.isEmpty());
    }

    void createRenameAndDelete()
    {
        qxtest::DialogScript script;
        FDM2Guard guard;
        TFDM2 dm2;
        FDM2 = &dm2;
        // Opened while the list is still empty. Finding three rows in it later therefore proves
        // that the dialog refreshed it, and not that it was loaded for the first time.
        QCOMPARE(dm2.Search(QStringLiteral("3"), 6, 1, QStringLiteral("Num")), QString());   // opens the shared lookup

        TFDefined_Value d;
        d.Defined_Value_Type = DFT_Kh_Factor;
        d.FormShow();
        // A new value: the editor with the list's heading; an empty name is refused.
        QTest::keyClick(&d, Qt::Key_F2);
        // The dialog is not on screen here, so isVisible would be false for its children.
        // isVisibleTo tells whether the panel would show together with the dialog.
        QVERIFY(d.Panel3->isVisibleTo(&d) && !d.Panel1->isEnabled());
        QCOMPARE(d.L_Heading->text(), QStringLiteral("ايجاد شرح پيش فرض براي فاكتور خريد"));
        QTest::keyClick(d.cxTextEdit2, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgValueName);
        QVERIFY(d.Panel3->isVisibleTo(&d));
        for (const char* note : {"خرید نسیه", "خرید نقدی", "برگشتی"}) {
            QTest::keyClick(&d, Qt::Key_F2);
            // The two trailing blanks are trimmed before saving, as the comparison with the stored
            // list shows. The numbers start at 1 although the other list already uses 1 to 3, so
            // numbering runs within one list.
            d.cxTextEdit2->setText(QString::fromUtf8(note) + QStringLiteral("  "));
            d.B_EditorOkClick();
        }
        QCOMPARE(list(6, 1), QStringLiteral("1:خرید نسیه,2:خرید نقدی,3:برگشتی"));
        QCOMPARE(list(6, 2), QStringLiteral("1:فروش نقدی,2:فروش اقساطی,3:تخفیف ویژه"));   // the other list is unchanged
        QCOMPARE(d.MsDefValue.RecordCount(), 3);
        QCOMPARE(d.MsDefValue.FieldByName(u"Note").AsString(), QStringLiteral("برگشتی"));   // the new value is current
        QCOMPARE(dm2.MsDefinedValue.RecordCount(), 3);   // the shared lookup was refreshed
        QCOMPARE(dm2.Search(QStringLiteral("3"), 6, 1, QStringLiteral("Num")), QStringLiteral("برگشتی"));

        // A value the list holds: the message, the list as it was, the error in the log.
        QTest::keyClick(&d, Qt::Key_F2);
        d.cxTextEdit2->setText(QStringLiteral("خرید نقدی"));
        // A duplicate closes the editor after the message, whereas an empty name keeps it open.
        QTest::keyClick(d.cxTextEdit2, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgValueTaken);
        QCOMPARE(list(6, 1), QStringLiteral("1:خرید نسیه,2:خرید نقدی,3:برگشتی"));
        QVERIFY(w->log().contains(QStringLiteral("FDefined_Value")));
        QVERIFY(!d.Panel3->isVisibleTo(&d));

        // Renaming the row chosen in a filtered list.
        d.cxTextEdit1->setText(QStringLiteral("نسیه"));
        QCOMPARE(d.MsDefValue.RecordCount(), 1);
        // F4 carries the current row into the editor even though it also clears the filter. The
        // row keeps its number: 1 has the new text afterwards.
        QTest::keyClick(&d, Qt::Key_F4);
        QVERIFY(d.cxTextEdit1->text().isEmpty());
        QCOMPARE(d.cxTextEdit2->text(), QStringLiteral("خرید نسیه"));
        QCOMPARE(d.L_Heading->text(), QStringLiteral("اصلاح شرح پيش فرض براي فاكتور خريد"));
        d.cxTextEdit2->setText(QStringLiteral("خرید مدت دار"));
        d.B_EditorOkClick();
        QCOMPARE(list(6, 1), QStringLiteral("1:خرید مدت دار,2:خرید نقدی,3:برگشتی"));
        // Esc in the editor closes only the editor.
        QTest::keyClick(&d, Qt::Key_F2);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.Panel3->isVisibleTo(&d) && d.Panel1->isEnabled());
        QCOMPARE(d.result(), 0);

        // Deleting: No changes nothing, Yes removes the current row.
        QVERIFY(d.MsDefValue.Locate(u"Note", QStringLiteral("خرید نقدی")));
        script.Answer(mrNo);
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(list(6, 1), QStringLiteral("1:خرید مدت دار,2:خرید نقدی,3:برگشتی"));
        // Located again so that the second F3 acts on a known row, whatever the refused deletion
        // did to the position.
        QVERIFY(d.MsDefValue.Locate(u"Note", QStringLiteral("خرید نقدی")));
        script.Answer(mrYes);
        QTest::keyClick(&d, Qt::Key_F3);
        QCOMPARE(script.LastText(), kAskDeleteValue);
        // The remaining values keep their numbers, so 1 and 3 are left with a gap at 2.
        QCOMPARE(list(6, 1), QStringLiteral("1:خرید مدت دار,3:برگشتی"));
        QCOMPARE(shownNotes(d.MsDefValue), (QStringList{QStringLiteral("خرید مدت دار"), QStringLiteral("برگشتی")}));
    }

    void lettersTypedDifferentlyAreOneValue()
    {
        // A value written with the Arabic letters is found by what a Persian keyboard types,
        // and the same value typed with the other letters is refused as a duplicate.
        w->year(QStringLiteral("INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (4, 'كيك', 6, 2)"));
        qxtest::DialogScript script;
        FDM2Guard guard;
        TFDM2 dm2;
        FDM2 = &dm2;
        // A part of the text is enough for a search by Name, and the value comes back as it is
        // stored, not as it was typed.
        QCOMPARE(dm2.Search(QStringLiteral("کی"), 6, 2, QStringLiteral("Name")), QStringLiteral("كيك"));

        TFDefined_Value d;
        d.Defined_Value_Type = DFT_Fo_Factor;
        d.FormShow();
        d.cxTextEdit1->setText(QStringLiteral("کیک"));
        QCOMPARE(shownNotes(d.MsDefValue), QStringList{QStringLiteral("كيك")});
        d.cxTextEdit1->clear();
        // The third form also contains a tatweel, the stroke that only lengthens a word. It is
        // ignored in the comparison, so all three count as the stored value.
        for (const QString& typed : {QStringLiteral("کیک"), QStringLiteral("كيك"), QStringLiteral("کـیک")}) {
            QTest::keyClick(&d, Qt::Key_F2);
            d.cxTextEdit2->setText(typed);
            d.B_EditorOkClick();
            QCOMPARE(script.LastText(), kMsgValueTaken);
        }
        // The three refusals add no fifth row and leave the stored spelling as it was.
        QCOMPARE(list(6, 2), QStringLiteral("1:فروش نقدی,2:فروش اقساطی,3:تخفیف ویژه,4:كيك"));
    }
};

QX_TEST_CLASS(TstDefinedValue)

#include "tst_shareform_defvalue.moc"
