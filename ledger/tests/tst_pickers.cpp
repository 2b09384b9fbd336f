// The account pickers on the standard chart: what a user's visibility list lets through,
// the tree without the goods' own trade accounts (the children of the invoice headings of
// entity 101), the flat list's trade rule for both inventory methods (an unset method
// counted as periodic), the callers' conditions bound, F6 searched again, the pages and
// keys as a person uses them; and the code search of the voucher line.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UFindCode.h"
#include "ledger/USearchCode.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString codes(db::DataSet& ds) { return qxtest::Column(ds, u"Acc_Code").join(u','); }

// Every code of the list starts with none of the prefixes.
bool noneUnder(db::DataSet& ds, const QStringList& prefixes)
{
    for (const QString& c : qxtest::Column(ds, u"Acc_Code"))
        for (const QString& p : prefixes)
            if (c.startsWith(p))
                return false;
    return true;
}

TAccountCondition parentIs(const QString& code)
{
    TAccountCondition c;
    c.parentCode = code;
    return c;
}
TAccountCondition parentBegins(const QString& prefix)
{
    TAccountCondition c;
    c.parentPrefix = prefix;
    return c;
}
TAccountCondition parentGroupIn(const QStringList& groups)
{
    TAccountCondition c;
    c.parentGroups = groups;
    return c;
}

// Types a text into a box key by key, as a keyboard of any layout does (QTest's own
// typing knows only Latin keys).
void typeInto(QWidget* box, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &release);
    }
}

QString current(db::DataSet& ds) { return ds.IsEmpty() ? QString() : ds.FieldByName(u"Acc_Code").AsString(); }

} // namespace

class TstPickers : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::Kept<bool>> keptKind;
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4};

    void see(const char* key) { SetSessionValue(&TSession::VisAcc, QString::fromLatin1(key)); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("pickers"));
        keptKind = std::make_unique<qxtest::Kept<bool>>(&TCompanyOptions::Accountingkind);
        // The standard chart's level lengths, as the company connection reads them.
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        // Two invoice headings registered for entity 101 (a new company has them already),
        // a goods account under one of them, a party's account under the debtors' heading,
        // two expense accounts.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Entity (E_Code, E_Name) VALUES (101, 'فاکتورها') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Jary (E_Code, J_Code) VALUES (101, '70010002'), (101, '60010001') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES "
            "  ('7001000200001', 'خرید کالای آزمونی'), ('1002000100001', 'مشتری آزمونی'), "
            "  ('8002000100001', 'هزینه آزمونی یک'), ('8002000100002', 'هزینه آزمونی دو');"
            "UPDATE dbo.Accounting_Code SET Desc_In_Sanad = 'شرح صندوق' WHERE Acc_Code = '1001000100001';"
            "UPDATE dbo.AutoCode SET Acc_KH = '70010002', Acc_FO = '60010001';"
            "INSERT INTO dbo.Users (User_code, Vi_Acc) VALUES ('6301', '1001000100001,60020001,8002'), ('6302', NULL)"));
        see("ALL");
    }
    void cleanupTestCase()
    {
        keptKind.reset();
        w.reset();
    }

    // Only the accounts of the user's list, in every list; "ALL" and a key that is no
    // user's let everything through; an empty list nothing.
    void aUsersListLetsThroughOnlyItsAccounts()
    {
        SetCompanyOption(&TCompanyOptions::Accountingkind, false);
        const struct {
            const char* key;
            const char* tree;
            const char* flat;
            const char* search;
        } cases[] = {
            {"6301", "1001000100001,60020001,8002", "1001000100001,60020001", "1001000100001,60020001,8002"},
            {"6302", "", "", ""},
        };
        for (const auto& c : cases) {
            see(c.key);
            TFFindCode f;
            f.OpenTree();
            f.OpenFlat();
            TFSearchCode s;
            s.OpenList();
            QCOMPARE(codes(f.MsTree), QString::fromLatin1(c.tree));
            QCOMPARE(codes(f.MsFlat), QString::fromLatin1(c.flat));
            QCOMPARE(codes(s.MsCodes), QString::fromLatin1(c.search));
        }
        // The same through a user's own login, as the program runs them.
        {
            std::unique_ptr<db::Connection> clerk = w->UserSession(QStringLiteral("5401"));
            w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1001000100001,8002' WHERE User_code = '5401'"));
            see("5401");
            TFFindCode f;
            f.MsTree.SetConnection(clerk.get());
            f.MsFlat.SetConnection(clerk.get());
            f.OpenTree();
            f.OpenFlat();
            TFSearchCode s;
            s.MsCodes.SetConnection(clerk.get());
            s.OpenList();
            QCOMPARE(codes(f.MsTree), QStringLiteral("1001000100001,8002"));
            QCOMPARE(codes(f.MsFlat), QStringLiteral("1001000100001"));
            QCOMPARE(codes(s.MsCodes), QStringLiteral("1001000100001,8002"));
        }
        for (const char* key : {"ALL", "6399"}) {
            see(key);
            TFFindCode f;
            f.OpenTree();
            QCOMPARE(f.MsTree.RecordCount(), w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toInt() - 1);
        }
        see("ALL");
    }

    // The goods' account under an invoice heading is not in the tree, the heading is;
    // the party's account is. Only postable rows are marked so.
    void theTreeLeavesOutTheChildrenOfTheInvoiceHeadings()
    {
        TFFindCode f;
        f.OpenTree();
        const QStringList all = qxtest::Column(f.MsTree, u"Acc_Code");
        QVERIFY(!all.contains(QStringLiteral("7001000200001")));
        QVERIFY(all.contains(QStringLiteral("70010002")));
        QVERIFY(all.contains(QStringLiteral("1002000100001")));
        const struct {
            const char* code;
            const char* trueCode;
        } marks[] = {{"1", "0"}, {"1001", "0"}, {"10010001", "0"}, {"1001000100001", "1"}, {"10020002", "0"}, {"10020003", "1"}};
        for (const auto& m : marks) {
            QVERIFY(f.MsTree.Locate(u"Acc_Code", QString::fromLatin1(m.code)));
            QCOMPARE(f.MsTree.FieldByName(u"true_code").AsString(), QString::fromLatin1(m.trueCode));
        }
        // The names trimmed of their level's blanks.
        QVERIFY(f.MsTree.Locate(u"Acc_Code", QStringLiteral("1002000100001")));
        QCOMPARE(f.MsTree.FieldByName(u"Acc_Name").AsString(), QStringLiteral("مشتری آزمونی"));
    }

    // Perpetual inventory leaves out what lies under the parents of the purchase and sale
    // headings, periodic their whole groups; the company's unset method counts as
    // periodic when the options are loaded.
    void theFlatListsTradeRule_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("periodic");
        QTest::newRow("unset") << "NULL" << true;
        QTest::newRow("periodic") << "true" << true;
        QTest::newRow("perpetual") << "false" << false;
    }
    void theFlatListsTradeRule()
    {
        QFETCH(QString, stored);
        QFETCH(bool, periodic);
        w->master(QStringLiteral("DELETE FROM Co_Options WHERE Co_Id = 1; "
                                 "INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (1, %1)").arg(stored));
        SetCompanyOption(&TCompanyOptions::Accountingkind, !periodic);
        w->dm1.GetVersionAndSwitches();
        QCOMPARE(CompanyOptions().Accountingkind, periodic);
        TFFindCode f;
        f.OpenFlat();
        const QStringList flat = qxtest::Column(f.MsFlat, u"Acc_Code");
        QVERIFY(noneUnder(f.MsFlat, periodic ? QStringList{"6", "7"} : QStringList{"6001", "7001"}));
        // The rest of the two groups stays for perpetual inventory.
        for (const char* code : {"60020001", "70020002"})
            QCOMPARE(flat.contains(QString::fromLatin1(code)), !periodic);
        // Only postable accounts, with their parents' names.
        QVERIFY(flat.contains(QStringLiteral("1001000100001")));
        QVERIFY(!flat.contains(QStringLiteral("10010001")));
        QVERIFY(f.MsFlat.Locate(u"Acc_Code", QStringLiteral("1001000100001")));
        QCOMPARE(f.MsFlat.FieldByName(u"P_Name").AsString(), QStringLiteral("صندوق"));
    }

    // The three forms of a caller's condition, and a value that would change the
    // statement's text if it were put there.
    void callersConditionsAreBound()
    {
        const struct {
            TAccountCondition condition;
            const char* codes;
        } cases[] = {
            {parentIs(QStringLiteral("10010001")), "1001000100001"},
            {parentBegins(QStringLiteral("80020001")), "8002000100001,8002000100002"},
            {parentIs(QStringLiteral("1' OR '1' = '1")), ""},
            {parentBegins(QStringLiteral("%")), ""},
        };
        for (const auto& c : cases) {
            TFFindCode f;
            f.SetCondition(c.condition);
            f.OpenTree();
            QCOMPARE(codes(f.MsTree), QString::fromLatin1(c.codes));
        }
        // The parent's group in a list; the first 4 characters of the parent (an expense
        // heading's general account).
        const std::pair<TAccountCondition, std::function<bool(const QString&)>> rules[] = {
            {parentGroupIn({QStringLiteral("1"), QStringLiteral("2")}),
             [](const QString& p) { return p.startsWith(u'1') || p.startsWith(u'2'); }},
            {parentBegins(QStringLiteral("8002")), [](const QString& p) { return p.startsWith(QStringLiteral("8002")); }},
        };
        for (const auto& [condition, holds] : rules) {
            TFFindCode f;
            f.SetCondition(condition);
            f.OpenTree();
            QVERIFY(f.MsTree.RecordCount() > 3);
            for (f.MsTree.First(); !f.MsTree.Eof(); f.MsTree.Next())
                QVERIFY2(holds(f.MsTree.FieldByName(u"P_Code").AsString()), qPrintable(current(f.MsTree)));
        }
    }

    // F6 in the tree: from the top after the text changed, then on from the current row;
    // after the last match "no further one", and the next F6 starts from the top. The
    // goods' account hidden from the tree is never found.
    void f6SearchesOnFromTheCurrentRow()
    {
        TFindCodeOpen o;
        o.page = TFindCodePage::Tree;
        o.modeChoice = false;
        QStringList found;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& f = static_cast<TFFindCode&>(d);
                  QVERIFY(QTest::qWaitForWindowActive(&d));
                  QVERIFY(f.E_TreeName->hasFocus());
                  typeInto(f.E_TreeName, QStringLiteral("آزمونی"));
                  QTest::keyClick(f.E_TreeName, Qt::Key_F6);
                  found << current(f.MsTree);
                  QVERIFY(f.Tree->hasFocus());
                  for (int i = 0; i < 2; ++i) {
                      QTest::keyClick(f.Tree, Qt::Key_F6);
                      found << current(f.MsTree);
                  }
                  QTest::keyClick(f.Tree, Qt::Key_F6);   // no further one: the message
              })
            .Answer(mrClose)
            .Do([&](QDialog& d) {
                auto& f = static_cast<TFFindCode&>(d);
                QCOMPARE(f.E_TreeName->selectedText(), QStringLiteral("آزمونی"));
                f.B_F6->click();   // from the top again
                found << current(f.MsTree);
                QTest::keyClick(f.Tree, Qt::Key_Return);
            });
        const auto choice = FindAccountCode(nullptr, o);
        QCOMPARE(found, (QStringList{"1002000100001", "8002000100001", "8002000100002", "1002000100001"}));
        QCOMPARE(script.Texts().mid(1), QStringList{kMsgNoFurtherItem});
        QVERIFY(choice);
        QCOMPARE(choice->AccCode, QStringLiteral("1002000100001"));
        QCOMPARE(choice->AccName, QStringLiteral("مشتری آزمونی"));

        // A text nobody has; a tree without rows.
        TFFindCode f;
        f.OpenTree();
        f.E_TreeName->setText(QStringLiteral("ناموجود"));
        see("6302");
        TFFindCode empty;
        empty.OpenTree();
        see("ALL");
        qxtest::DialogScript messages;
        messages.Answer(mrClose).Answer(mrClose);
        f.FindNext();
        empty.FindNext();
        QCOMPARE(messages.Texts(), (QStringList{kMsgItemNotFound, kMsgNothingToSearch}));
    }

    // In the tree Enter takes only a postable account (with its description); the code
    // box moves to the first code that begins with what is typed.
    void theTreeTakesOnlyPostableAccounts()
    {
        TFindCodeOpen o;
        o.page = TFindCodePage::Tree;
        o.modeChoice = false;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFFindCode&>(d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QVERIFY(!f.Rb_Tree->isVisible());
            QTest::keyClicks(f.E_TreeCode, QStringLiteral("1001"));
            QCOMPARE(current(f.MsTree), QStringLiteral("1001"));
            QCOMPARE(f.L_Groh->text(), QStringLiteral("دارایی‌های جاری"));
            QCOMPARE(f.L_Moein->text(), QString());
            for (const char* code : {"1001", "10010001"}) {
                QVERIFY(f.MsTree.Locate(u"Acc_Code", QString::fromLatin1(code)));
                QTest::keyClick(f.Tree, Qt::Key_Return);
                QVERIFY2(f.isVisible(), code);
            }
            QTest::keyClick(f.E_TreeCode, Qt::Key_Backspace);   // "100": the first code that begins so
            QCOMPARE(current(f.MsTree), QStringLiteral("1001"));
            QVERIFY(f.MsTree.Locate(u"Acc_Code", QStringLiteral("1001000100001")));
            QCOMPARE(f.L_Tafzil->text(), QStringLiteral("صندوق مرکزی"));
            QTest::keyClick(f.Tree, Qt::Key_Return);
        });
        const auto choice = FindAccountCode(nullptr, o);
        QVERIFY(choice);
        QCOMPARE(choice->AccCode, QStringLiteral("1001000100001"));
        QCOMPARE(choice->AccDesc, QStringLiteral("شرح صندوق"));
    }

    // The flat page by default, with the caller's text in its code filter when it is a
    // number; the two filters together; Ctrl+T and Ctrl+A change the page; Esc cancels.
    // Both pages' grids take the company's grid style.
    void theFlatPageAndTheModeChoice()
    {
        SetCompanyOption(&TCompanyOptions::Accountingkind, false);
        TFindCodeOpen o;
        o.typed = QStringLiteral("8002");
        qxtest::HouseGridStyle style;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFFindCode&>(d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(qxtest::UnstyledGrids(d), QStringList{});
            qxtest::SaveScreenshot(d, QStringLiteral("screen-FFindCode"));
            QCOMPARE(f.CurrentPage(), TFindCodePage::Flat);
            QVERIFY(f.E_FlatCode->hasFocus());
            QVERIFY(noneUnder(f.MsFlat, {"1", "2", "3", "5", "6", "7", "9"}));
            QTest::keyClick(f.E_FlatCode, Qt::Key_Up);
            typeInto(f.E_FlatName, QStringLiteral("آزمونی دو"));
            QCOMPARE(codes(f.MsFlat), QStringLiteral("8002000100002"));
            QTest::keyClick(f.E_FlatName, Qt::Key_Delete);
            QCOMPARE(f.E_FlatName->text(), QString());
            QVERIFY(f.MsFlat.Locate(u"Acc_Code", QStringLiteral("8002000100001")));
            QVERIFY(f.MsFlat.Locate(u"Acc_Code", QStringLiteral("80020002")));
            QTest::keyClick(f.E_FlatName, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(f.CurrentPage(), TFindCodePage::Tree);
            QVERIFY(f.E_TreeName->hasFocus());
            QTest::keyClick(f.E_TreeName, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(f.CurrentPage(), TFindCodePage::Flat);
            QVERIFY(f.E_FlatName->hasFocus());
            QTest::keyClick(f.E_FlatName, Qt::Key_Escape);
        });
        QVERIFY(!FindAccountCode(nullptr, o));
        QVERIFY(script.Unexpected().isEmpty());

        // A name typed by the caller; Enter in the list takes the row.
        o.typed = QStringLiteral("هزینه آزمونی یک");
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFFindCode&>(d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QVERIFY(f.E_FlatName->hasFocus());
            QTest::keyClick(f.E_FlatName, Qt::Key_Return);
            QVERIFY(f.Grid->hasFocus());
            QTest::keyClick(f.Grid, Qt::Key_Return);
        });
        const auto choice = FindAccountCode(nullptr, o);
        QVERIFY(choice);
        QCOMPARE(choice->AccCode, QStringLiteral("8002000100001"));
    }

    // The code search: one level under a prefix of fixed width, or every account.
    void theCodeSearchListsOneLevel()
    {
        const struct {
            TSearchType type;
            const char* filter;
            const char* codes;
        } cases[] = {
            {TSearchType::SGoroh, "", "1,2,3,4,5,6,7,8,9"},
            {TSearchType::SKoll, "1", "1001,1002,1003,1004"},
            {TSearchType::SMoein, "1001", "10010001,10010002,10010003"},
            {TSearchType::STafzil, "80020001", "8002000100001,8002000100002"},
            {TSearchType::SMoein, "100", ""},
        };
        for (const auto& c : cases) {
            TFSearchCode s;
            s.SearchType = c.type;
            s.SearchFilter = QString::fromLatin1(c.filter);
            s.OpenList();
            QCOMPARE(codes(s.MsCodes), QString::fromLatin1(c.codes));
        }
        TFSearchCode s;
        s.OpenList();
        QCOMPARE(s.MsCodes.RecordCount(), w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code")).toInt());
    }

    // The boxes filter as they are typed in (the last one changed decides); OK on an empty
    // list refuses; Enter in the list takes the row with its level. The list takes the
    // company's grid style.
    void theCodeSearchAsAPersonUsesIt()
    {
        qxtest::HouseGridStyle style;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& s = static_cast<TFSearchCode&>(d);
                  QVERIFY(QTest::qWaitForWindowActive(&d));
                  QCOMPARE(qxtest::UnstyledGrids(d), QStringList{});
                  qxtest::SaveScreenshot(d, QStringLiteral("screen-FSearchCode"));
                  QCOMPARE(s.E_Code->text(), QStringLiteral("1001"));
                  QVERIFY(s.E_Name->hasFocus());
                  typeInto(s.E_Name, QStringLiteral("بانک"));
                  QCOMPARE(codes(s.MsCodes), QStringLiteral("10010002"));
                  QTest::keyClick(s.E_Name, Qt::Key_Down);
                  QTest::keyClicks(s.E_Code, QStringLiteral("9"));   // "10019": nothing
                  QCOMPARE(codes(s.MsCodes), QString());
                  QTest::keyClick(s.E_Code, Qt::Key_S, Qt::ControlModifier);
              })
            .Answer(mrClose)
            .Do([&](QDialog& d) {
                auto& s = static_cast<TFSearchCode&>(d);
                QTest::keyClick(s.E_Code, Qt::Key_Delete);
                QCOMPARE(codes(s.MsCodes), QStringLiteral("10010001,10010002,10010003"));
                QTest::keyClick(s.E_Code, Qt::Key_Down);
                QVERIFY(s.MsCodes.Locate(u"Acc_Code", QStringLiteral("10010003")));
                QTest::keyClick(s.Grid, Qt::Key_Return);
            });
        const auto r = SearchAccountCode(nullptr, TSearchType::SMoein, QStringLiteral("1001"));
        QCOMPARE(script.Texts().mid(1), QStringList{kMsgLevelHasNoAccount});
        QVERIFY(r);
        QCOMPARE(r->Acc_Code, QStringLiteral("10010003"));
        QCOMPARE(r->Acc_Level, 3);
        QVERIFY(!r->Has_Child);
    }
};

QX_TEST_CLASS(TstPickers)
#include "tst_pickers.moc"
