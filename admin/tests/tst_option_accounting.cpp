// The accounting settings on a company made from the template: the standard chart's map
// set and passing every readiness check, what each page offers, a cleared lookup stored as
// NULL and the check that then refuses, users who may only look (and the server refusing
// them), the entity headings registered and unregistered, and the invoice posting mode.

#include "admin/UOption_Accounting.h"
#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kApplied = QStringLiteral("تغييرات مورد نظر شما اعمال شد");
const QString kReadOnly = QStringLiteral("ايجاد کد حسابداري براي اين موجوديت به سبب صحت درستي اطلاعات الزامي است");

// The nine invoice headings of the standard chart.
const QStringList kInvoiceHeadings = {"60010001", "60010002", "60010003", "70010001", "70010002",
                                      "70010003", "70010004", "70010005", "70010006"};

using Check = bool (*)();
const struct {
    const char* name;
    Check check;
} kChecks[] = {
    {"CheckFactorAccounts", CheckFactorAccounts},
    {"CheckVajhAccounts", CheckVajhAccounts},
    {"CheckVajhAccountsByKind(0)", [] { return CheckVajhAccountsByKind(0); }},
    {"CheckVajhAccountsByKind(1)", [] { return CheckVajhAccountsByKind(1); }},
    {"CheckPersonnelAccounts", CheckPersonnelAccounts},
    {"CheckKalaSAccounts", CheckKalaSAccounts},
    {"CheckKMasrafAccount", CheckKMasrafAccount},
    {"CheckZayeatAccount", CheckZayeatAccount},
    {"CheckKMafghodAccount", CheckKMafghodAccount},
};

void clearByKey(ui::LookupBox* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Delete);
}

} // namespace

class TstOptionAccounting : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("optacc"));
        w->LoggedIn(QStringLiteral("5000"));
    }
    void cleanupTestCase() { w.reset(); }

    // A new company's year database comes with the whole map and the entity headings the
    // system relies on (read only), so every readiness check passes.
    void theShippedMapPassesEveryCheck()
    {
        qxtest::DialogScript script;
        for (const auto& c : kChecks)
            QVERIFY2(c.check(), c.name);
        QVERIFY(script.ShownDialogs().isEmpty());
        const QString unset = text(QStringLiteral(
            "SELECT string_agg(key, ',') FROM (SELECT row_to_json(a) AS j FROM AutoCode a "
            "UNION ALL SELECT row_to_json(h) FROM AutoHesab h) x, json_each_text(x.j) WHERE value IS NULL"));
        QVERIFY2(unset.isEmpty(), qPrintable(unset));
        QStringList registered;
        for (const QString& h : kInvoiceHeadings)
            registered << h + QStringLiteral("true");
        QCOMPARE(text(QStringLiteral("SELECT string_agg(J_Code || J_ReadOnly, ',' ORDER BY J_Code) FROM Jary WHERE E_Code = 101")),
                 registered.join(u','));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(E_Code::text, ',' ORDER BY E_Code) FROM Entity")),
                 QStringLiteral("101,102,103,104,105,106,108"));
        // Every heading of an entity's page is registered for the entity.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(E_Code || ':' || n, ',' ORDER BY E_Code) FROM "
                                     "(SELECT E_Code, count(*) AS n FROM Jary GROUP BY E_Code) x")),
                 QStringLiteral("101:9,102:7,103:3,104:1,105:3,106:2,108:2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM Jary WHERE NOT J_ReadOnly")), QStringLiteral("0"));
    }

    // Picking the map shows the invoice headings' page, its lookups loaded and its heading
    // list the entity's registered headings; another page offers every heading; the
    // account list never holds a goods item's account under a set invoice heading, and is
    // read once, when the dialog is made.
    void theListsEachPageOffers()
    {
        co().ExecSQL(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name) VALUES ('6001000100001', 'کالای نمونه')"));
        TFOption_Accounting f;
        f.show();
        QCOMPARE(f.PageBody1->currentIndex(), 0);  // nothing picked yet
        f.PickOuterPage(f.PG0TbAccCode);
        QCOMPARE(f.PageControl2->currentWidget()->objectName(), QStringLiteral("TbFactor"));
        QCOMPARE(f.PageList2->currentRow(), f.PageControl2->currentIndex());
        QCOMPARE(f.Lookup(QStringLiteral("Acc_KH"))->KeyValue().toString(), QStringLiteral("70010002"));
        QCOMPARE(f.Lookup(QStringLiteral("Acc_Mojodi_begin_year"))->KeyValue().toString(), QStringLiteral("70010001"));
        QStringList headings = qxtest::Column(f.MsCodeSarfasl, u"Acc_Code");
        headings.sort();
        QCOMPARE(headings, kInvoiceHeadings);
        QCOMPARE(f.Lookup(QStringLiteral("Acc_FO"))->count(), 9);

        f.PickInnerPage(QStringLiteral("TbVijeh"));
        QCOMPARE(f.MsCodeSarfasl.RecordCount(),
                 co().ExecScalar(QStringLiteral("SELECT count(*) FROM Accounting_Code WHERE Acc_Level >= 2 AND Can_Child")).toInt());
        QCOMPARE(f.Lookup(QStringLiteral("Acc_Sandogh"))->KeyValue().toString(), QStringLiteral("10010001"));
        // The personnel page: its entity's seven headings.
        f.PickInnerPage(QStringLiteral("TbPersonnel"));
        QCOMPARE(f.MsCodeSarfasl.RecordCount(), 7);

        const QStringList accounts = qxtest::Column(f.MsCodeHesab, u"Acc_Code");
        QVERIFY(!accounts.contains(QStringLiteral("6001000100001")));  // under the sales heading
        QVERIFY(accounts.contains(QStringLiteral("60010004")));        // a summary account beside it
        QVERIFY(accounts.contains(QStringLiteral("1001000100001")));   // a detail account elsewhere
        QVERIFY(!accounts.contains(QStringLiteral("10010001")));       // a heading
        QVERIFY(!accounts.contains(QStringLiteral("1001")));           // a general account
        // With the sales heading cleared and applied its children are offered, from the next
        // dialog on: the account list is read when the dialog is made.
        f.PickInnerPage(QStringLiteral("TbFactor"));
        f.Lookup(QStringLiteral("Acc_FO"))->setCurrentIndex(-1);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f.ApplyPage(QStringLiteral("TbFactor"));
            QCOMPARE(script.Texts(), QStringList{kApplied});
        }
        QVERIFY(!qxtest::Column(f.MsCodeHesab, u"Acc_Code").contains(QStringLiteral("6001000100001")));
        {
            TFOption_Accounting g;
            QVERIFY(qxtest::Column(g.MsCodeHesab, u"Acc_Code").contains(QStringLiteral("6001000100001")));
        }
        co().ExecSQL(QStringLiteral("UPDATE AutoCode SET Acc_FO = '60010001'"));
        co().ExecSQL(QStringLiteral("DELETE FROM Accounting_Code WHERE Acc_Code = '6001000100001'"));
    }

    // A lookup cleared on its page and applied stores NULL, and the readiness check that
    // covers the column refuses from then on; cancel shows what is stored.
    void aClearedLookupIsStoredAsNull_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("check");
        QTest::newRow("invoice heading") << "TbFactor" << "Acc_KH" << 0;
        QTest::newRow("cash boxes") << "TbVijeh" << "Acc_Sandogh" << 1;
        QTest::newRow("personnel") << "TbPersonnel" << "Acc_KarmozdPersonnel" << 4;
        QTest::newRow("services, AutoHesab first") << "TbFactor_S" << "Acc_KH_S_Kala" << 5;
        QTest::newRow("consumption") << "TbZayeat" << "Acc_KMasraf_Hazineh" << 6;
        QTest::newRow("waste") << "TbZayeat" << "Acc_Zayeat_Hazineh" << 7;
        QTest::newRow("shortage") << "TbZayeat" << "Acc_KMafghod_Hazineh" << 8;
    }
    void aClearedLookupIsStoredAsNull()
    {
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(int, check);
        const bool hesab = page == u"TbZayeat";
        const QString table = hesab ? QStringLiteral("AutoHesab") : QStringLiteral("AutoCode");
        const QString before = text(QStringLiteral("SELECT row_to_json(t)::text FROM %1 t").arg(table));
        const QString stored = text(QStringLiteral("SELECT %1 FROM %2").arg(column, table));

        TFOption_Accounting f;
        f.show();
        f.PickOuterPage(f.PG0TbAccCode);
        f.PickInnerPage(page);
        ui::LookupBox* box = f.Lookup(column);
        QCOMPARE(box->KeyValue().toString(), stored);
        clearByKey(box);
        QVERIFY(!box->HasChoice());
        // Cancel reloads the stored value.
        f.CancelButton(page)->click();
        QCOMPARE(box->KeyValue().toString(), stored);
        clearByKey(box);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f.ApplyButton(page)->click();
        QCOMPARE(script.Texts(), QStringList{kApplied});
        QVERIFY(co().ExecScalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).isNull());
        // Nothing else of the row changed.
        QCOMPARE(text(QStringLiteral("SELECT (row_to_json(t)::jsonb || jsonb_build_object(lower('%1'), '%2'))::text FROM %3 t")
                          .arg(column, stored, table)),
                 text(QStringLiteral("SELECT ('%1'::jsonb)::text").arg(before)));
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(!kChecks[check].check());
        QCOMPARE(script.ShownDialogs().size(), 1);
        // Chosen again and applied, the check passes.
        QVERIFY(box->SetKeyValue(stored));
        script.Clear();
        script.Answer(mrOk);
        f.ApplyButton(page)->click();
        QCOMPARE(script.Texts(), QStringList{kApplied});
        QVERIFY(kChecks[check].check());
    }

    // Anyone but the two built-in users may look and change nothing; the server refuses
    // their writes too, and lets the built-in user's own login write.
    void otherUsersChangeNothing()
    {
        {
            qxtest::KeptSession kept;
            w->LoggedIn(QStringLiteral("5001"));
            TFOption_Accounting f;
            f.show();
            f.PickOuterPage(f.PG0TbAccCode);
            QVERIFY(!f.Page(QStringLiteral("TbFactor"))->isEnabled());
            QVERIFY(!f.Page(QStringLiteral("Tb_Booth"))->isEnabled());
            QVERIFY(!f.PG0TbEntity->isEnabled() && !f.TbCollapsOption->isEnabled() && !f.TbCollapsHesab->isEnabled());
            QVERIFY(f.PageList2->isEnabled());  // the pages can still be looked at
            clearByKey(f.Lookup(QStringLiteral("Acc_KH")));
            qxtest::DialogScript script;
            f.ApplyPage(QStringLiteral("TbFactor"));
            f.ApplyCollaps();
            QVERIFY(script.ShownDialogs().isEmpty());
            QCOMPARE(text(QStringLiteral("SELECT Acc_KH FROM AutoCode")), QStringLiteral("70010002"));
        }
        const char* writes[] = {"SELECT dbo.Set_PostingAccounts('AutoCode', 'Acc_KH', '')",
                                "SELECT dbo.New_Jary(102, '80020001')", "SELECT dbo.Del_Jary(101, '60010001')",
                                "UPDATE dbo.AutoCode SET Acc_KH = NULL", "DELETE FROM dbo.Jary"};
        {
            // A manager who is not a built-in user.
            std::unique_ptr<db::Connection> c = w->UserSession(QStringLiteral("5002"), {QStringLiteral("201601")});
            c->ExecSQL(QStringLiteral("SELECT 1"));
            w->year(QStringLiteral("UPDATE Users SET Gw_Code = '70000' WHERE User_code = '5002'"));
            for (const char* sql : writes) {
                try {
                    c->ExecSQL(QString::fromLatin1(sql));
                    QFAIL(sql);
                } catch (const db::Error& e) {
                    QCOMPARE(e.SqlState(), QStringLiteral("42501"));
                }
            }
        }
        std::unique_ptr<db::Connection> admin = w->UserConnection(QStringLiteral("5000"));
        QCOMPARE(admin->ExecScalar(QStringLiteral("SELECT dbo.Set_PostingAccounts('AutoHesab', 'Acc_Tovlid_Hazineh', '')")).toInt(), 1);
        QVERIFY(text(QStringLiteral("SELECT Acc_Tovlid_Hazineh FROM AutoHesab")).isEmpty());
        QCOMPARE(admin->ExecScalar(QStringLiteral("SELECT dbo.Set_PostingAccounts('AutoHesab', 'Acc_Tovlid_Hazineh', "
                                                  "'70020002')")).toInt(), 1);
        // Only the map's account columns.
        for (const char* bad : {"SELECT dbo.Set_PostingAccounts('Options', 'Collaps', '')",
                                "SELECT dbo.Set_PostingAccounts('AutoCode', 'R_ID', '2')",
                                "SELECT dbo.Set_PostingAccounts('AutoCode', 'Acc_KH,Acc_FO', '70010002')"})
            QVERIFY_THROWS_EXCEPTION(db::Error, admin->ExecSQL(QString::fromLatin1(bad)));
        QCOMPARE(text(QStringLiteral("SELECT Acc_KH || Acc_FO FROM AutoCode")), QStringLiteral("7001000260010001"));
    }

    // Registering moves a candidate to the registered headings; unregistering asks and
    // gives it back (while it has no voucher line); a read-only registration is refused
    // after the question; a heading with voucher lines is never a candidate.
    void registeringAndUnregisteringHeadings()
    {
        co().ExecSQL(QStringLiteral(
            "INSERT INTO HeadS (A_Num, M_Num, User_Date) VALUES (900, 900, now()); "
            "INSERT INTO Sanad (Num, Acc_Code, BEDEH) VALUES (900, '80030001', 1)"));
        TFOption_Accounting f;
        f.show();
        f.PickOuterPage(f.PG0TbEntity);
        QCOMPARE(f.RgEntity->Count(), 7);
        // Entity 102, by its name.
        int personnel = -1;
        for (int i = 0; i < f.RgEntity->Count(); ++i)
            if (f.RgEntity->Button(i)->text() == u"پرسنل")
                personnel = i;
        f.E_SearchExist->setText(QStringLiteral("x"));
        f.RgEntity->SetItemIndex(personnel);
        QCOMPARE(f.ChosenEntity(), 102);
        QVERIFY(f.E_SearchExist->text().isEmpty());
        const QStringList candidates = qxtest::Column(f.MsExistCode, u"Acc_Code");
        QVERIFY(candidates.contains(QStringLiteral("80020001")));    // a heading
        QVERIFY(candidates.contains(QStringLiteral("1001")));        // a general account
        QVERIFY(!candidates.contains(QStringLiteral("80010001")));   // registered already
        QVERIFY(!candidates.contains(QStringLiteral("80030001")));   // has a voucher line
        QVERIFY(!candidates.contains(QStringLiteral("1001000100001")));  // a detail account
        QVERIFY(!candidates.contains(QStringLiteral("10020003")));   // may have no children
        QVERIFY(!candidates.contains(QStringLiteral("1")));          // a group
        // The search moves to the first row whose name begins with the text.
        f.E_SearchExist->setText(QStringLiteral("بانک"));
        QCOMPARE(f.MsExistCode.FieldByName(u"Acc_Code").AsString(), QStringLiteral("10010002"));

        QVERIFY(f.MsExistCode.Locate(u"Acc_Code", QStringLiteral("80020001")));
        qxtest::DialogScript script;
        f.B_RegisterClick();
        QVERIFY(script.ShownDialogs().isEmpty());
        QVERIFY(!qxtest::Column(f.MsExistCode, u"Acc_Code").contains(QStringLiteral("80020001")));
        QVERIFY(qxtest::Column(f.MsSelectedCode, u"J_Code").contains(QStringLiteral("80020001")));
        QCOMPARE(text(QStringLiteral("SELECT J_ReadOnly FROM Jary WHERE E_Code = 102 AND J_Code = '80020001'")), QStringLiteral("false"));
        // The personnel page offers it from its next loading.
        f.PickOuterPage(f.PG0TbAccCode);
        f.PickInnerPage(QStringLiteral("TbPersonnel"));
        QVERIFY(qxtest::Column(f.MsCodeSarfasl, u"Acc_Code").contains(QStringLiteral("80020001")));
        f.PickOuterPage(f.PG0TbEntity);

        // No: nothing happens. Yes: removed, and a candidate again.
        QVERIFY(f.MsSelectedCode.Locate(u"J_Code", QStringLiteral("80020001")));
        script.Answer(mrNo);
        f.B_UnregisterClick();
        QCOMPARE(script.ShownDialogs().size(), 1);
        QVERIFY(script.ShownDialogs()[0].text.startsWith(QStringLiteral("با انجام اين عمل")));
        QVERIFY(qxtest::Column(f.MsSelectedCode, u"J_Code").contains(QStringLiteral("80020001")));
        script.Clear();
        script.Answer(mrYes);
        QVERIFY(f.MsSelectedCode.Locate(u"J_Code", QStringLiteral("80020001")));
        f.B_UnregisterClick();
        QCOMPARE(script.ShownDialogs().size(), 1);
        QVERIFY(!qxtest::Column(f.MsSelectedCode, u"J_Code").contains(QStringLiteral("80020001")));
        QVERIFY(qxtest::Column(f.MsExistCode, u"Acc_Code").contains(QStringLiteral("80020001")));

        // A registration the system needs: refused after the question.
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QVERIFY(f.MsSelectedCode.Locate(u"J_Code", QStringLiteral("80010001")));
        f.B_UnregisterClick();
        QCOMPARE(script.Texts().size(), 2);
        QCOMPARE(script.Texts()[1], kReadOnly);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM Jary WHERE E_Code = 102 AND J_Code = '80010001'")), QStringLiteral("1"));
        // The server refuses it too, and a heading with voucher lines.
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo.Del_Jary(102, '80010001')")).toInt(), -1);
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo.New_Jary(102, '80030001')")).toInt(), -1);
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo.New_Jary(102, '1001000100001')")).toInt(), -1);

        // A heading registered, then given a voucher line, and unregistered: no candidate.
        QVERIFY(f.MsExistCode.Locate(u"Acc_Code", QStringLiteral("80020001")));
        f.B_RegisterClick();
        co().ExecSQL(QStringLiteral("INSERT INTO Sanad (Num, Acc_Code, BESTAN, Type) VALUES (900, '80020001', 1, true)"));
        script.Clear();
        script.Answer(mrYes);
        QVERIFY(f.MsSelectedCode.Locate(u"J_Code", QStringLiteral("80020001")));
        f.B_UnregisterClick();
        QVERIFY(!qxtest::Column(f.MsSelectedCode, u"J_Code").contains(QStringLiteral("80020001")));
        QVERIFY(!qxtest::Column(f.MsExistCode, u"Acc_Code").contains(QStringLiteral("80020001")));
        QVERIFY(script.Unexpected().isEmpty());
        co().ExecSQL(QStringLiteral("DELETE FROM Sanad WHERE Num = 900; DELETE FROM HeadS WHERE A_Num = 900"));
    }

    // The invoice posting mode: NULL reads as detail; the summary choice is stored.
    void theInvoicePostingMode()
    {
        TFOption_Accounting f;
        f.show();
        f.PickOuterPage(f.PG0TbEmkanat);
        QCOMPARE(f.CollapsPageControl->currentWidget(), f.TbCollapsOption);
        QVERIFY(f.RbCollapsDetail->isChecked() && !f.RbCollapsSummary->isChecked());
        f.RbCollapsSummary->setChecked(true);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f.B_CollapsApply->click();
        QCOMPARE(script.Texts(), QStringList{kApplied});
        QCOMPARE(text(QStringLiteral("SELECT Collaps FROM Options")), QStringLiteral("true"));
        // The summary accounts' page loads its eight lookups.
        f.CollapsPageControl->setCurrentWidget(f.TbCollapsHesab);
        QCOMPARE(f.Lookup(QStringLiteral("Acc_Fo_Kolly"))->KeyValue().toString(), QStringLiteral("60010004"));
        co().ExecSQL(QStringLiteral("UPDATE Options SET Collaps = NULL"));
    }
};

QX_TEST_CLASS(TstOptionAccounting)
#include "tst_option_accounting.moc"
