// The account book over a fixture of vouchers before, in and after a period (one final,
// one unbalanced, an opening and a closing voucher, and the second set): the book of an
// account of each level against the ledger of that level, in both sets; the public entry
// FormInit (a code longer codes contain, an empty code, a code the list has not); the
// reconciliation ticks stored for either set without touching the other, refused on the
// server without the right and on the screen without it, the display kinds, the colour
// and the current line kept; the picker's list under the user's visibility list.

#include "core/UAccess.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/URepDaftarHesab.h"
#include "reports/accounting/URepLedgers.h"
#include "shell/UActionDispatch.h"
#include "reports/tests/LedgerFixture.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The book's ticks as "voucher:tick".
QStringList ticksOf(TFRepDaftarHesab& f)
{
    QStringList out;
    const int m = f.Result.FieldByName(u"M_Num").Index(), v = f.Result.FieldByName(u"RecVerify").Index();
    for (int i = 0; i < f.Result.ViewRowCount(); ++i)
        out << f.Result.ViewValue(i, m).toString() + (f.Result.ViewValue(i, v).toBool() ? QStringLiteral(":1") : QStringLiteral(":0"));
    return out;
}

} // namespace

class TstAccountBook : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString ticked(const QString& table)
    {
        return w->co()
            .ExecScalar(QStringLiteral("SELECT coalesce(string_agg(ID::text, ',' ORDER BY ID), '') FROM dbo.%1 WHERE RecVerify").arg(table))
            .toString();
    }

    // The book on the detail account over the year, with the reconciliation on.
    void openTicking(TFRepDaftarHesab& f, int set)
    {
        f.Sanad_Kind = set;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        pick(f, kDetail);
        period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
        QTest::mouseClick(f.ChkVerify, Qt::LeftButton);
        QVERIFY(f.Verifying());
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("accountbook"));
        RegisterAccountBookScreen();
        // 101 before the period, 102 final, 103 unbalanced, 104 the opening voucher, 105 the
        // closing one, 106 after; 201 and 202 of the second set.
        w->co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (101, 101, '2026-03-25', false), "
            "(102, 102, '2026-04-25', false), (103, 103, '2026-05-02', false), (104, 104, '2026-04-01', false), "
            "(105, 105, '2026-06-10', false), (106, 106, '2026-07-01', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(101, '1001000100001', false, 1000, 0, 'قبل'), (101, '20010001', true, 0, 1000, 'x'), "
            "(102, '1001000100001', false, 200, 0, 'واريز'), (102, '10010002', true, 0, 200, 'x'), "
            "(103, '1001000100001', true, 0, 50, 'برداشت'), "
            "(104, '10010002', false, 500, 0, 'افتتاحيه'), (104, '20010001', true, 0, 500, 'افتتاحيه'), "
            "(105, '1001000100001', true, 0, 1150, 'اختتاميه'), (105, '20010001', false, 1150, 0, 'اختتاميه'), "
            "(106, '1001000100001', false, 7, 0, 'بعد'), (106, '20010001', true, 0, 7, 'x');"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 102;"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (104, 104, 'OpenAcc'), (105, 105, 'CloseAcc');"
            "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (201, 201, '2026-03-22', false), "
            "(202, 202, '2026-04-20', false);"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "(201, '1001000100001', false, 300, 0, 'دوم قبل'), (201, '20010001', true, 0, 300, 'x'), "
            "(202, '1001000100001', true, 0, 40, 'دوم'), (202, '10010002', false, 40, 0, 'x');"));
    }

    // The book of an account of each level shows what the ledger of that level shows, in
    // both sets; the labels of the levels above follow the chart.
    void everyLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("above");
        for (int set : {1, 2}) {
            QTest::addRow("group %d", set) << 1 << QStringLiteral("1") << set << QString();
            QTest::addRow("general %d", set) << 2 << QStringLiteral("1001") << set << QStringLiteral("1");
            QTest::addRow("subsidiary %d", set) << 3 << QStringLiteral("10010001") << set << QStringLiteral("1|1001");
            QTest::addRow("detail %d", set) << 4 << kDetail << set << QStringLiteral("1|1001|10010001");
        }
    }
    void everyLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, code);
        QFETCH(int, set);
        QFETCH(QString, above);
        qxtest::DialogScript script;
        TFRepDaftarHesab book;
        book.Sanad_Kind = set;
        book.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book));
        pick(book, code);
        QCOMPARE(book.Level, level);
        QStringList labels;
        for (int l = 1; l < level; ++l)
            labels << book.LbCode[l]->text();
        QCOMPARE(labels.join(u'|'), above);
        for (int l = level + 1; l <= 4; ++l)
            QVERIFY(book.LbCode[l]->text().isEmpty());
        // The searches for a detail account only.
        QCOMPARE(book.Edit1->isEnabled(), level == 4);
        period(book, QStringLiteral("1405/01/12"), QStringLiteral("1405/04/09"));

        std::unique_ptr<TFAccountReport> ledger;
        switch (level) {
        case 1: ledger = std::make_unique<TFRepGoroh>(); break;
        case 2: ledger = std::make_unique<TFRepKoll>(); break;
        case 3: ledger = std::make_unique<TFRepMoein>(); break;
        default: ledger = std::make_unique<TFRepTafzil>(); break;
        }
        ledger->Sanad_Kind = set;
        ledger->LbCode[level]->setText(code);
        ledger->AzLb->setText(QStringLiteral("1405/01/12"));
        ledger->TaLb->setText(QStringLiteral("1405/04/09"));
        ledger->Compute();
        QVERIFY(!rowsOf(book).isEmpty());
        QCOMPARE(rowsOf(book), rowsOf(*ledger));
        QCOMPARE(totalsOf(book), totalsOf(*ledger));
        QCOMPARE(book.Result.FindField(u"SRecID") != nullptr, level == 4);
        QVERIFY(script.Unexpected().isEmpty());

        // Printed on the ledger's template of the level, the account and the period on it.
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QString base;
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            base = FDM1->BaseRepFileName;
            d.done(mrCancel);
        });
        QTest::keyClick(&book, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, ledger->Kind.report);
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(code) && joined.contains(QStringLiteral("1405/01/12")) && joined.contains(book.AccountName()),
                 qPrintable(joined + script.Texts().join(u'#')));
        QCOMPARE(book.Grid1->ExportName(), QStringLiteral("دفتر حساب ") + (level == 4 ? book.AccountName() : QString()));
    }

    // The public entry: the lowest code containing the one given, the picker left open for
    // an empty code, and the picker's message for a code the list has not.
    void formInit()
    {
        qxtest::DialogScript script;
        TFRepDaftarHesab f;
        f.SelectedAccCode = QStringLiteral("1001");
        f.FormInit();   // before the screen is shown: when it is
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Level, 2);
        QCOMPARE(f.LbCode[2]->text(), QStringLiteral("1001"));
        QCOMPARE(f.LbCode[1]->text(), QStringLiteral("1"));
        QVERIFY(f.PSearchOption->isVisible());
        QVERIFY(!f.P_code->isVisible());

        // On the open book: an empty code leaves the picker open and unfiltered.
        QTest::keyClick(&f, Qt::Key_F2);
        f.SelectedAccCode.clear();
        f.FormInit();
        QVERIFY(f.P_code->isVisible());
        QVERIFY(f.SEdit3->text().isEmpty());
        const int all = f.MsCode.ViewRowCount();
        QVERIFY(all > 4);

        // A code the list has not: the message, the picker again, unfiltered.
        script.Answer(mrOk);
        f.SelectedAccCode = QStringLiteral("777777");
        f.FormInit();
        QCOMPARE(script.Texts(), QStringList{kMsgLedgerTafzilEmpty});
        QVERIFY(f.P_code->isVisible());
        QVERIFY(f.SEdit3->text().isEmpty());
        QCOMPARE(f.MsCode.ViewRowCount(), all);

        // A detail code: chosen, the searches open.
        f.SelectedAccCode = kDetail;
        f.FormInit();
        QCOMPARE(f.Level, 4);
        QVERIFY(f.Edit1->isEnabled());
        // Esc with the period panel open closes the screen.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // FormInit on a code the user's visibility list hides: the picker's message, and the
    // picker again with what he may see.
    void formInitHidden()
    {
        w->UserSession(QStringLiteral("5094")).reset();   // the user made
        w->SignedIn(QStringLiteral("5094"));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1,1001' WHERE User_code = '5094'"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            TFRepDaftarHesab f;
            f.SelectedAccCode = kDetail;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.FormInit();
            QCOMPARE(script.Texts(), QStringList{kMsgLedgerTafzilEmpty});
            QVERIFY(f.P_code->isVisible());
            QCOMPARE(f.MsCode.ViewRowCount(), 2);
            QCOMPARE(f.Level, 0);
        }
        w->SignedOut();
    }

    // The openers of other screens: the year closing's sets a new or an open book on its
    // account; the personnel screen's opens the insurance payable account's book and only
    // brings an open one to the front; each behind its right.
    void openers()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        w->LoggedIn(QStringLiteral("5000"), {});
        script.Answer(mrOk);
        d.Run(AccountBookOpening(QStringLiteral("1001"), &d));
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(area.subWindowList().size(), 0);
        script.Clear();

        w->LoggedIn(QStringLiteral("5000"), {"Rep_DaftarHesab", "FR_BillInsurace"});
        d.Run(AccountBookOpening(QStringLiteral("1001"), &d));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* book = qobject_cast<TFRepDaftarHesab*>(area.subWindowList().first()->widget());
        QVERIFY(book);
        QTRY_COMPARE(book->Level, 2);
        QCOMPARE(book->Sanad_Kind, 1);
        QCOMPARE(book->LbCode[2]->text(), QStringLiteral("1001"));
        QVERIFY(book->PSearchOption->isVisible());
        // Open already: the new account on the same book.
        d.Run(AccountBookOpening(kDetail, &d));
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(book->Level, 4);
        QCOMPARE(book->LbCode[4]->text(), kDetail);
        // The personnel screen's: to the front, the account left as it is.
        w->year(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_BimePardakhti = '10010001'"));
        d.Run(InsuranceBookOpening());
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(book->Level, 4);
        area.closeAllSubWindows();
        QTRY_COMPARE(area.subWindowList().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d.Run(InsuranceBookOpening());
        QVERIFY2(area.subWindowList().size() == 1, qPrintable(script.Unexpected().join(u'#') + w->log()));
        book = qobject_cast<TFRepDaftarHesab*>(area.subWindowList().first()->widget());
        QTRY_COMPARE(book->Level, 3);
        QCOMPARE(book->LbCode[3]->text(), QStringLiteral("10010001"));
        QVERIFY(script.Unexpected().isEmpty());
        area.closeAllSubWindows();
    }

    // The picker lists the accounts of the session user's visibility list only, each with
    // its parent's name and level word.
    void pickListVisibility()
    {
        auto c = w->UserSession(QStringLiteral("5093"));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '1,1001,10010001' WHERE User_code = '5093'"));
        const auto rows = c->Execute(QStringLiteral("SELECT Acc_Code || ':' || coalesce(P_Name, '') || ':' || Lvl || ':' || true_code "
                                                    "FROM dbo.AccountBookPickList()"))
                              .rows;
        QStringList got;
        for (const auto& r : rows)
            got << r.at(0).toString();
        QCOMPARE(got.size(), 3);
        QVERIFY(got.first().startsWith(QStringLiteral("1::گروه:0")));
        for (const QString& g : got)
            QVERIFY2(QStringList({"1", "1001", "10010001"}).contains(g.section(u':', 0, 0)), qPrintable(g));
        c.reset();
    }

    // Ticks of the first set: a single tick from the grid, both mark-alls, the display
    // kinds and the colour, the current line kept (also when fewer lines come back); the
    // second set's lines untouched.
    void ticksFirstSet()
    {
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = false; UPDATE dbo.Sanad2 SET RecVerify = false"));
        w->LoggedIn(QStringLiteral("5000"), {"FVerify_Bank"});
        qxtest::DialogScript script;
        TFRepDaftarHesab f;
        openTicking(f, 1);
        QVERIFY(f.Grid1->IsColumnShown(QStringLiteral("RecVerify")));
        QCOMPARE(ticksOf(f), (QStringList{"101:0", "102:0", "103:0", "105:0", "106:0"}));
        const int tickColumn = f.Grid1->ModelColumn(QStringLiteral("RecVerify"));
        // A tick changed as a person does it from the keyboard: on the cell, Space.
        auto clickTick = [&](int row) {
            f.Grid1->setCurrentIndex(f.Grid1->model()->index(row, tickColumn));
            QTest::keyClick(f.Grid1, Qt::Key_Space);
        };

        // A single tick clicked in the grid: stored, and the book on the same line.
        clickTick(2);
        const QString line103 = w->co().ExecScalar(QStringLiteral("SELECT ID FROM dbo.Sanad WHERE Num = 103")).toString();
        QTRY_COMPARE(ticked(QStringLiteral("Sanad")), line103);
        QCOMPARE(ticksOf(f), (QStringList{"101:0", "102:0", "103:1", "105:0", "106:0"}));
        QCOMPARE(f.Result.RecNo(), 3);

        // The colour: an unticked line's balance drawn apart, a ticked one's white.
        QTest::mouseClick(f.ChkItemColor, Qt::LeftButton);
        const int mandeh = f.Grid1->ModelColumn(QStringLiteral("Mandeh"));
        QCOMPARE(f.Grid1->model()->index(0, mandeh).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xCB, 0xE4));
        QCOMPARE(f.Grid1->model()->index(0, mandeh).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
        QCOMPARE(f.Grid1->model()->index(2, mandeh).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(!f.Grid1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>().isValid());

        // The display kinds: unreconciled only, then reconciled only (the colour box goes).
        f.RgViewKind->Button(1)->click();
        QVERIFY(!f.ChkItemColor->isChecked());
        QVERIFY(!f.ChkItemColor->isVisible());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(ticksOf(f), (QStringList{"101:0", "102:0", "105:0", "106:0"}));
        f.RgViewKind->Button(2)->click();
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(ticksOf(f), (QStringList{"103:1"}));
        f.RgViewKind->Button(0)->click();
        QVERIFY(f.ChkItemColor->isVisible());
        QTest::keyClick(&f, Qt::Key_F5);

        // Mark all as reconciled: on the line it was on.
        f.Result.MoveToViewRow(3);
        QTest::mouseClick(f.BtnAllVerified, Qt::LeftButton);
        QCOMPARE(ticksOf(f), (QStringList{"101:1", "102:1", "103:1", "105:1", "106:1"}));
        QCOMPARE(f.Result.RecNo(), 4);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify")).toInt(), 5);
        // Reconciled lines only; the last one unticked: it leaves the list, and the book
        // stays at its place, now the last line.
        f.RgViewKind->Button(2)->click();
        QTest::keyClick(&f, Qt::Key_F5);
        clickTick(4);
        QTRY_COMPARE(ticksOf(f), (QStringList{"101:1", "102:1", "103:1", "105:1"}));
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify")).toInt(), 4);
        QCOMPARE(f.Result.RecNo(), 4);
        // Mark all as unreconciled: none is left to list.
        QTest::mouseClick(f.BtnAllUnverified, Qt::LeftButton);
        QCOMPARE(ticksOf(f), QStringList{});
        f.RgViewKind->Button(0)->click();
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(ticksOf(f), (QStringList{"101:0", "102:0", "103:0", "105:0", "106:0"}));
        QCOMPARE(ticked(QStringLiteral("Sanad")), QString());
        QCOMPARE(ticked(QStringLiteral("Sanad2")), QString());
        QVERIFY(!f.PVerifyStore->isEnabled());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The second set keeps its own ticks: a mark-all there writes Sanad2 and never the
    // first-set line of the same id; the book reads them back.
    void ticksSecondSet()
    {
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = false; UPDATE dbo.Sanad2 SET RecVerify = false"));
        w->LoggedIn(QStringLiteral("5000"), {"FVerify_Bank"});
        qxtest::DialogScript script;
        TFRepDaftarHesab f;
        openTicking(f, 2);
        QCOMPARE(ticksOf(f), (QStringList{"201:0", "202:0"}));
        QTest::mouseClick(f.BtnAllVerified, Qt::LeftButton);
        QCOMPARE(ticksOf(f), (QStringList{"201:1", "202:1"}));
        QCOMPARE(ticked(QStringLiteral("Sanad")), QString());
        QCOMPARE(ticked(QStringLiteral("Sanad2")),
                 w->co().ExecScalar(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM dbo.Sanad2 WHERE Acc_Code = '%1'")
                                        .arg(kDetail)).toString());
        QTest::mouseClick(f.BtnAllUnverified, Qt::LeftButton);
        QCOMPARE(ticksOf(f), (QStringList{"201:0", "202:0"}));
        QCOMPARE(ticked(QStringLiteral("Sanad2")), QString());
    }

    // Without the right: the switch refused on the screen with its two-line message, and
    // the store refused on the server; with it, the server takes the book's lines only.
    void ticksRefused()
    {
        w->LoggedIn(QStringLiteral("5000"), {});
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            TFRepDaftarHesab f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            pick(f, kDetail);
            period(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"));
            QTest::mouseClick(f.ChkVerify, Qt::LeftButton);
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY(script.Texts().first().contains(QStringLiteral("اختيار انجام اين عمل را نداريد")));
            QVERIFY(!f.ChkVerify->isChecked());
            QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("RecVerify")));
            QVERIFY(!f.BtnAllVerified->isEnabled());
        }
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = false"));
        const QString ids = w->co().ExecScalar(QStringLiteral("SELECT '{' || string_agg(ID::text, ',') || '}' FROM dbo.Sanad")).toString();
        const QString call = QStringLiteral("SELECT dbo.Set_RecVerify('%1', '%2'::bigint[], array_fill(true, ARRAY[cardinality('%2'::bigint[])]), 1, 'DaftarHesab')")
                                 .arg(kDetail, ids);
        auto clerk = w->UserSession(QStringLiteral("5091"), {QStringLiteral("201205")});
        QString state;
        try {
            clerk->ExecSQL(call);
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        QCOMPARE(state, QStringLiteral("42501"));
        clerk.reset();
        auto banker = w->UserSession(QStringLiteral("5092"), {QStringLiteral("201106")});
        // Every line of the voucher set given, only the book's account's are ticked.
        QCOMPARE(banker->ExecScalar(call).toInt(), 5);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE RecVerify AND Acc_Code <> '%1'").arg(kDetail)).toInt(), 0);
        banker.reset();
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = false"));
    }
};

QX_TEST_CLASS(TstAccountBook)
#include "tst_account_book.moc"
