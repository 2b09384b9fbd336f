// The receipt and dispatch note viewer with its correction and cancellation, against
// documents the ledger's writer issued: looking a document up (the not-found text with its
// two blanks, a bad number, numbers of 0 and below, a receipt and a dispatch note of one
// number), the navigation, the note and full-dispatch writes, the drill-down; the copy of a
// correction with every kind of sub-row, its save, the automatically-issued refusal, each
// shortage with its list, the repeat rule, an unlisted result shown as a failure; the
// cancellation likewise. The stock checks stay empty after every change.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTarafHesab.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UActionDispatch.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/tests/StockTests.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFontMetrics>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// One warehouse with stock control and a goods item of each kind of sub-row.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', true) ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Color_Flag, Exp_Flag, Serial_flag) VALUES
        ('P', 'plain', true, 'I', false, false, false, false), ('M', 'models', true, 'I', true, true, false, false),
        ('E', 'batches', true, 'I', false, false, true, false), ('S', 'serials', true, 'I', false, false, false, true);
    INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'P', 0), ('101', 'M', 0), ('101', 'E', 0), ('101', 'S', 0);
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (2, 'B', 'b', false), (3, 'C', 'c', true)
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b') ON CONFLICT DO NOTHING;)";

// Every code the writer may answer for an issue, each its own.
const char* kIssueCodes = R"({"count_M": -101, "count_C": -102, "count_E": -103, "count_S": -104, "serial_known": -105,
    "serial_out": -106, "short_K": -107, "short_M": -108, "short_C": -109, "short_E": -110, "short_S": -111,
    "no_inventory": -112})";

// A document line: goods, quantity and its sub-rows ("1=6" models; "3=5:1=3,2=2" a model
// with its colours; "B1=3" batches; "S1" serials).
struct Line {
    QString k, qty;
    QStringList models{}, batches{}, serials{};
};

} // namespace

class TstEditGhabz : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Writes the lines into a new temporary document; its id.
    int temporary(const QList<Line>& lines)
    {
        const int tmp = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '2024-05-01' WHERE Id = %1").arg(tmp));
        for (const Line& l : lines) {
            const qint64 row = value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '101', "
                                                    "'%2', %3) RETURNING RowID")
                                         .arg(tmp)
                                         .arg(l.k, l.qty))
                                   .toLongLong();
            for (const QString& m : l.models) {
                const QStringList parts = m.split(u':');
                const QStringList mq = parts[0].split(u'=');
                const qint64 mr = value(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, "
                                                       "M_Code, Qty) VALUES (%1, %2, '101', '%3', '%4', %5) RETURNING AutoId")
                                            .arg(tmp)
                                            .arg(row)
                                            .arg(l.k, mq[0], mq[1]))
                                      .toLongLong();
                if (parts.size() > 1)
                    for (const QString& c : parts[1].split(u',')) {
                        const QStringList cq = c.split(u'=');
                        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, "
                                            "Qty) VALUES (%1, %2, '101', '%3', '%4', '%5', %6)")
                                 .arg(tmp)
                                 .arg(mr)
                                 .arg(l.k, mq[0], cq[0], cq[1]));
                    }
            }
            for (const QString& b : l.batches) {
                const QStringList bq = b.split(u'=');
                exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                                    "Manu_Shdate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '101', '%3', '%4', '2024-01-01', "
                                    "'1402/10/11', '2026-01-01', '1404/10/11', %5)")
                         .arg(tmp)
                         .arg(row)
                         .arg(l.k, bq[0], bq[1]));
            }
            for (const QString& s : l.serials)
                exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, "
                                    "EWar) VALUES (%1, %2, '101', '%3', '%4', '1403/01/01', '1404/01/01')")
                         .arg(tmp)
                         .arg(row)
                         .arg(l.k, s));
        }
        return tmp;
    }

    // A receipt (type 0) or dispatch note (1) issued by the ledger's writer, of kind 8 / 7
    // unless another is given; its Id_Ghabz.
    int issue(int type, int number, const QList<Line>& lines, int kind = 0, const QString& party = {})
    {
        const int tmp = temporary(lines);
        const int id = value(QStringLiteral("SELECT dbo._StockIssue(%1, %2::smallint, %3::smallint, %4, 'U', '%5', '%6'::jsonb, "
                                            "Taraf_AccCode => %7)")
                                 .arg(tmp)
                                 .arg(type)
                                 .arg(kind ? kind : (type == 0 ? 8 : 7))
                                 .arg(number)
                                 .arg(type == 0 ? QStringLiteral("GH8") : QStringLiteral("GH7"),
                                      QString::fromLatin1(kIssueCodes),
                                      party.isEmpty() ? QStringLiteral("NULL") : u'\'' + party + u'\''))
                           .toInt();
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp));
        if (id <= 0)
            qWarning("the writer refused the fixture's document: %d", id);
        return id;
    }

    void checkStock()
    {
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckNegativeStock()")).toInt(), 0);
    }

    QString stored(int type, int number)
    {
        return value(QStringLiteral("SELECT string_agg(m.K_Code || '=' || m.K_Qty1::numeric(19,0), ' ' ORDER BY m.K_Code, m.K_Qty1) "
                                    "FROM dbo.Stock_Move m JOIN dbo.H_Ghabz h ON h.Id_Ghabz = m.Id_Ghabz "
                                    "WHERE h.Type_ghabz = %1 AND h.NuGhabz = %2")
                         .arg(type)
                         .arg(number))
            .toString();
    }

    std::unique_ptr<TFEditGhabzAnbar> viewer(Type_EditGhbazAnbar kind)
    {
        auto f = std::make_unique<TFEditGhabzAnbar>(nullptr, TEditGhabzAnbarOpen{.Selected_EditGhabzKala = kind});
        f->show();
        return f;
    }

    // A fresh set of documents for each test.
    void clearDocuments()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; "
                            "UPDATE dbo.Options SET CtrlMojodiKind = 'NW'"));
        checkStock();
    }

    // A correction started on the shown document, the mode's information answered.
    void startCorrection(TFEditGhabzAnbar& f)
    {
        qxtest::DialogScript s;
        s.Answer(mrOk);
        f.BtnEslahClick();
        QCOMPARE(s.Texts(), QStringList{kMsgGhabzEditMode});
        QVERIFY(f.TmpGhabzID > 0);
        f.cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        f.cxLookupAnbarPropertiesEditValueChanged();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editghabz"));
        w->LoggedIn(QStringLiteral("5001"), {"F_ResidAnbar", "F_HavalehAnbar"}).Chart();
        exec(QString::fromLatin1(kRows));
        for (const auto& [ds, param] : {std::pair{&FDM1->TAnbarID, u"ViAnbar"}, std::pair{&FDM1->TGuys, u"ViGuys"}}) {
            ds->Close();
            ds->ParamByName(param).SetAsString(QStringLiteral("ALL"));
            ds->Open();
        }
        FDM0->ThisYearIsActive = true;
        RegisterWarehouseScreens();
        FDM1->BuildGoodsLookupSql();
    }
    void cleanupTestCase()
    {
        w.reset();
    }
    void init() { clearDocuments(); }

    // A goods code of the longest form shows whole in the lines.
    void codesShowWhole()
    {
        const auto f = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        QVERIFY(f->TvKala->ColumnWidth(QStringLiteral("K_Code"))
                > QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("12-001-00000001")));
    }


    // Looking a number up: the kind's own document; a bad number; the not-found text with
    // two blanks before "با" and an empty form; numbers of 0 and below only with the special
    // right; a receipt and a dispatch note shown each by its own form.
    void lookUp()
    {
        issue(0, 5, {{QStringLiteral("P"), QStringLiteral("10")}});
        issue(1, 6, {{QStringLiteral("P"), QStringLiteral("4")}});
        issue(0, -1, {{QStringLiteral("P"), QStringLiteral("1")}}, 3);
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        QCOMPARE(r->windowTitle(), QStringLiteral("ويرايش و ابطال رسيد کالا به انبار"));
        QVERIFY(!r->cxCheckBox1->isVisible());
        r->ShowDocument(5);
        QCOMPARE(r->FID, 5);
        QCOMPARE(r->MsKala.RecordCount(), 1);
        QCOMPARE(r->MsKala.FieldByName(u"K_Qty1").AsInteger(), 10);
        QVERIFY(r->BtnEslah->isEnabled() && r->BtnEbtal->isEnabled() && r->BtnPrint->isEnabled());
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->ShowDocument(6);
        QCOMPARE(d->MsKala.FieldByName(u"K_Qty1").AsInteger(), 4);
        QVERIFY(d->cxCheckBox1->isVisible());

        qxtest::DialogScript s;
        s.Answer(mrOk).Answer(mrOk).Answer(mrOk).Answer(mrOk).Answer(mrOk);
        for (const char* bad : {"5.5", "5a"}) {
            r->EdGhabzNu->setText(QString::fromLatin1(bad));
            r->EdGhabzNuKeyDown(Qt::Key_Return);
        }
        r->ShowDocument(77);
        QVERIFY(!r->MsKala.Active() && r->LItems->text().isEmpty());
        QVERIFY(!r->BtnEslah->isEnabled());
        d->ShowDocument(77);
        r->ShowDocument(-1);
        QCOMPARE(r->EdGhabzNu->text(), QString());
        QCOMPARE(s.Texts(), (QStringList{kMsgGhabzWrongNumber, kMsgGhabzWrongNumber,
                                         QStringLiteral("رسيد کالايي  با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"),
                                         QStringLiteral("حواله کالايي  با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"),
                                         kMsgGhabzBelowZero}));
        qxtest::Kept<bool> right{UserAccess.DeSodereSanad};
        UserAccess.DeSodereSanad = true;
        r->ShowDocument(-1);
        QCOMPARE(r->FID, -1);
        QCOMPARE(r->MsKala.FieldByName(u"K_Qty1").AsInteger(), 1);
        checkStock();
    }

    // The viewer's print button carries the fax menu on its arrow; a plain click prints the
    // shown document, it does not only open the menu.
    void printByAPlainClick()
    {
        issue(0, 5, {{QStringLiteral("P"), QStringLiteral("10")}});
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->show();
        r->ShowDocument(5);
        QVERIFY(r->BtnPrint->menu());
        QStringList unexpected;
        const QStringList texts =
            stocktests::PreviewTexts([&] { QTest::mouseClick(r->BtnPrint, Qt::LeftButton); }, 0, nullptr, &unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("رسيد کالا به انبار")), qPrintable(texts.join(u'|')));
        r->hide();
        checkStock();
    }

    // The navigation reaches the kind's numbers above 0 in order; the note and the full
    // dispatch are written into the shown document alone; a party account that is not a
    // party's shows the account's name; the branch edition prints but does not correct.
    void navigationNoteAndDispatch()
    {
        issue(0, 50, {{QStringLiteral("P"), QStringLiteral("8")}});
        for (const int n : {3, 9, 5})
            issue(1, n, {{QStringLiteral("P"), QStringLiteral("1")}});
        issue(1, -1, {{QStringLiteral("P"), QStringLiteral("1")}}, 3);
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        QList<int> seen;
        auto go = [&](int section) {
            d->cxHeader2SectionClick(section);
            seen << d->FID;
        };
        go(3);   // first
        go(1);   // next
        go(1);
        go(1);   // stays at the last
        go(2);   // previous
        go(0);   // last
        QCOMPARE(seen, (QList<int>{3, 5, 9, 9, 5, 9}));
        QTest::keyClick(d.get(), Qt::Key_Home);
        QCOMPARE(d->FID, 3);

        d->ShowDocument(5);
        d->SpeedButton4Click();
        QVERIFY(d->EdNote->isEnabled());
        d->EdNote->setText(QStringLiteral("يادداشت نو"));
        d->SpeedButton4Click();
        QVERIFY(!d->EdNote->isEnabled());
        d->cxCheckBox1->click();
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Type_ghabz || ':' || NuGhabz || ':' || coalesce(Note, '-') || ':' || "
                                      "coalesce(ErsalKamel, '-'), ' ' ORDER BY Type_ghabz, NuGhabz) FROM dbo.H_Ghabz "
                                      "WHERE NuGhabz IN (5, 50)")).toString(),
                 QStringLiteral("0:50:-:- 1:5:يادداشت نو:Y"));
        d->cxCheckBox1->click();
        QCOMPARE(value(QStringLiteral("SELECT ErsalKamel FROM dbo.H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = 5")).toString(),
                 QStringLiteral("N"));
        // Loading a document sets the box without writing it.
        exec(QStringLiteral("UPDATE dbo.H_Ghabz SET ErsalKamel = 'Y', Taraf_AccCode = (SELECT min(Acc_Code) FROM "
                            "dbo.Accounting_Code WHERE Acc_Code NOT IN (SELECT Acc_Code FROM dbo.Guys_Acc)) "
                            "WHERE Type_ghabz = 1 AND NuGhabz = 9"));
        d->ShowDocument(9);
        QVERIFY(d->cxCheckBox1->isChecked());
        QCOMPARE(d->LPartyName->text(),
                 value(QStringLiteral("SELECT btrim(a.Acc_Name) FROM dbo.Accounting_Code a JOIN dbo.H_Ghabz h "
                                      "ON h.Taraf_AccCode = a.Acc_Code WHERE h.Type_ghabz = 1 AND h.NuGhabz = 9")).toString());
        QVERIFY(!d->LPartyName->text().isEmpty());
        QVERIFY(d->SpeedButton4->isEnabled());

        qxtest::Kept<QString> exe{&TInstallation::AppExeName};
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("branch"));
        d->ShowDocument(5);
        QVERIFY(d->BtnPrint->isEnabled());
        QVERIFY(!d->BtnEslah->isEnabled() && !d->BtnEbtal->isEnabled());
        checkStock();
    }

    // The drill-down: a report replaces an open viewer with one of its own kind; the invoice
    // editors leave an open one alone; the year-closing review gives it the number, which it
    // looks up in its own kind; a number that does not exist leaves the form open and empty.
    void drillDown()
    {
        issue(0, 4, {{QStringLiteral("P"), QStringLiteral("6")}});
        issue(1, 40, {{QStringLiteral("P"), QStringLiteral("2")}});
        issue(1, 6, {{QStringLiteral("P"), QStringLiteral("1")}});
        QWidget main;
        auto* area = new QMdiArea(&main);
        TActionDispatcher d(area, &main);
        auto shown = [&]() -> TFEditGhabzAnbar* {
            QMdiSubWindow* sw = d.FindMdiChild(QStringLiteral("FEditGhabzAnbar"));
            return sw ? qobject_cast<TFEditGhabzAnbar*>(sw->widget()) : nullptr;
        };
        OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Resid_Kala, 4, TGhabzOpenRule::Replace);
        QVERIFY(shown());
        QVERIFY(shown()->IsReceipt());
        QCOMPARE(shown()->MsKala.FieldByName(u"K_Qty1").AsInteger(), 6);
        {
            qxtest::DialogScript s;
            s.Answer(mrOk);
            OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Havaleh_Kala, 40, TGhabzOpenRule::Front);
            QCOMPARE(s.ShownDialogs().size(), 1);
            QCOMPARE(s.ShownDialogs().first().text, kOneAtATime[5]);
        }
        QVERIFY(shown()->IsReceipt());
        OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Havaleh_Kala, 40, TGhabzOpenRule::Replace);
        QTest::qWait(0);
        QVERIFY(!shown()->IsReceipt());
        QCOMPARE(shown()->MsKala.FieldByName(u"K_Qty1").AsInteger(), 2);
        OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Resid_Kala, 6, TGhabzOpenRule::FrontAndLoad);
        QCOMPARE(shown()->FID, 6);
        {
            qxtest::DialogScript s;
            s.Answer(mrOk);
            OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Havaleh_Kala, 99, TGhabzOpenRule::Replace);
            QTest::qWait(0);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("حواله کالايي  با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد")});
        }
        QVERIFY(shown() && !shown()->MsKala.Active());
        // Without the view right nothing opens.
        qxtest::Kept<TAccess> rights{UserAccess};
        UserAccess.F_ResidAnbar = {};
        area->closeAllSubWindows();
        QTest::qWait(0);
        qxtest::DialogScript s;
        s.Answer(mrOk);
        OpenGhabzDocument(d, Type_EditGhbazAnbar::ED_Resid_Kala, 4, TGhabzOpenRule::Replace);
        QCOMPARE(s.Texts(), QStringList{kScreenRefusal});
        QVERIFY(!shown());
    }

    // The copy of a correction holds the document's lines and every sub-row, each colour
    // under its own model; changed and saved, it replaces the document's rows (the old
    // quantity counts as available), the counter-party and names are written, the note
    // loses the purchase prefix, and the temporary document is gone.
    void correctWithSubRows()
    {
        const QString party = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Can_Child = false")).toString();
        issue(0, 7,
              {{QStringLiteral("P"), QStringLiteral("10")},
               {QStringLiteral("M"), QStringLiteral("10"), {QStringLiteral("1=5"), QStringLiteral("3=5:1=3,2=2")}},
               {QStringLiteral("E"), QStringLiteral("5"), {}, {QStringLiteral("B1=3"), QStringLiteral("B2=2")}},
               {QStringLiteral("S"), QStringLiteral("2"), {}, {}, {QStringLiteral("S1"), QStringLiteral("S2")}}},
              0, party);
        issue(1, 70, {{QStringLiteral("P"), QStringLiteral("6")}});
        checkStock();
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->ShowDocument(7);
        startCorrection(*r);
        const int tmp = r->TmpGhabzID;
        QCOMPARE(r->LTmpId->text(), QString::number(tmp));
        QVERIFY(r->EdGhabzNu->isReadOnly());
        QVERIFY(!r->cxHeader2->IsClickable(0));
        QVERIFY(r->cxHeader1->IsClickable(TFEditGhabzAnbar::SecSearch));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(K_Code || '=' || K_Qty1::numeric(19,0), ' ' ORDER BY K_Code) FROM "
                                      "dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toString(),
                 QStringLiteral("E=5 M=10 P=10 S=2"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(m.M_Code || '=' || m.Qty::numeric(19,0) || coalesce('(' || (SELECT "
                                      "string_agg(c.C_Code || '=' || c.Qty::numeric(19,0), ',' ORDER BY c.C_Code) FROM dbo.Tmp_Color c "
                                      "WHERE c.Model_RowId = m.AutoId) || ')', ''), ' ' ORDER BY m.M_Code) FROM dbo.Tmp_Model m "
                                      "JOIN dbo.TmpDFactor d ON d.Id = m.TmpHeader_id AND d.RowID = m.TmpDetail_RowId "
                                      "WHERE m.TmpHeader_id = %1").arg(tmp)).toString(),
                 QStringLiteral("1=5 3=5(1=3,2=2)"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(e.BatchNo || '=' || e.Qty::numeric(19,0) || ':' || e.Exp_ShDate, ' ' "
                                      "ORDER BY e.BatchNo) FROM dbo.Tmp_Exp e JOIN dbo.TmpDFactor d ON d.RowID = e.TmpDetail_RowId "
                                      "AND d.K_Code = 'E' WHERE e.TmpHeader_id = %1").arg(tmp)).toString(),
                 QStringLiteral("B1=3:1404/10/11 B2=2:1404/10/11"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(s.SerialNu, ' ' ORDER BY s.SerialNu) FROM dbo.Tmp_Serial s JOIN "
                                      "dbo.TmpDFactor d ON d.RowID = s.TmpDetail_RowId AND d.K_Code = 'S' "
                                      "WHERE s.TmpHeader_id = %1").arg(tmp)).toString(),
                 QStringLiteral("S1 S2"));
        QCOMPARE(r->MsKala.RecordCount(), 4);

        // The plain line down to 7 (6 of it went out), a new batch row, the prefix in the note.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 7 WHERE Id = %1 AND K_Code = 'P';"
                            "UPDATE dbo.TmpDFactor SET K_Qty1 = 6 WHERE Id = %1 AND K_Code = 'E';"
                            "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                            "Manu_Shdate, Exp_Date, Exp_ShDate, Qty) SELECT %1, RowID, '101', 'E', 'B3', '2024-01-01', "
                            "'1402/10/11', '2026-01-01', '1404/10/11', 1 FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'E'")
                 .arg(tmp));
        r->EdSender->setText(QStringLiteral(" فرستنده "));
        r->EdNote->setText(QStringLiteral("رسيد کالا به انبار جهت خريد - شرح"));
        r->BtnSave->setEnabled(true);
        qxtest::DialogScript s;
        s.Answer(mrOk);
        r->BtnSaveClick();
        QCOMPARE(s.Texts(), QStringList{kMsgGhabzCorrected + QStringLiteral("7")});
        QVERIFY(!r->isVisible());
        QCOMPARE(stored(0, 7), QStringLiteral("E=6 M=10 P=7 S=2"));
        QCOMPARE(value(QStringLiteral("SELECT SenderName || '|' || Note || '|' || Taraf_AccCode FROM dbo.H_Ghabz "
                                      "WHERE Type_ghabz = 0 AND NuGhabz = 7")).toString(),
                 QStringLiteral("فرستنده|شرح|") + party);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(BatchNo || '=' || Qty::numeric(19,0), ' ' ORDER BY BatchNo) FROM "
                                      "dbo.Exp_Resid x JOIN dbo.H_Ghabz h ON h.Id_Ghabz = x.ID_Resid WHERE h.NuGhabz = 7")).toString(),
                 QStringLiteral("B1=3 B2=2 B3=1"));
        QCOMPARE(value(QStringLiteral("SELECT Items FROM dbo.H_Ghabz WHERE Type_ghabz = 0 AND NuGhabz = 7")).toInt(), 4);
        checkStock();

        // A dispatch of 6 with 4 left corrects up to 10 and not beyond.
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->ShowDocument(70);
        startCorrection(*d);
        d->LPartyCode->setText(party);
        d->LPartyName->setText(QStringLiteral("طرف"));
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 7 WHERE Id = %1").arg(d->TmpGhabzID));
        d->BtnSave->setEnabled(true);
        s.Clear();
        s.Answer(mrOk);
        d->BtnSaveClick();
        QCOMPARE(s.Texts(), QStringList{kMsgGhabzCorrected + QStringLiteral("70")});
        QCOMPARE(stored(1, 70), QStringLiteral("P=7"));
        checkStock();
    }

    // Documents another operation issued are refused before any server call; a correction
    // needs a party and lines.
    void refusals()
    {
        issue(0, 3, {{QStringLiteral("P"), QStringLiteral("1")}}, 12);
        issue(0, 4, {{QStringLiteral("P"), QStringLiteral("5")}});
        issue(1, 2, {{QStringLiteral("P"), QStringLiteral("1")}}, 1);
        qxtest::DialogScript s;
        s.Answer(mrOk).Answer(mrYes).Answer(mrOk).Answer(mrOk);
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->ShowDocument(2);
        const int temps = value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt();
        d->BtnEslahClick();
        d->BtnEbtalClick();
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->ShowDocument(3);
        r->BtnEslahClick();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), temps);
        QCOMPARE(s.Texts(), (QStringList{
                                QStringLiteral("حواله کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين حواله کالا "
                                               "را ابطال يا اصلاح نماييد"),
                                kMsgGhabzAskCancel,
                                QStringLiteral("حواله کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين حواله کالا "
                                               "را ابطال يا اصلاح نماييد"),
                                QStringLiteral("رسيد کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين رسيد کالا را "
                                               "ابطال يا اصلاح نماييد")}));
        QCOMPARE(stored(1, 2), QStringLiteral("P=1"));

        // The server refuses the automatically issued too, and a copy of a document without
        // the right of correction.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_HavalehAnbar(2)")).toInt(), -2);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Correction_ResidAnbar(0, 3)")).toInt(), -2);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_ResidAnbar(55)")).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Create_View_Havaleh_Kala(55)")).toInt(), -1);
        auto clerk = w->UserSession(QStringLiteral("5602"), {QStringLiteral("110102"), QStringLiteral("110104")});
        for (const char* sql : {"SELECT dbo.Create_View_Resid_Kala(4)", "SELECT dbo.Correction_ResidAnbar(0, 4)",
                                "SELECT dbo.Del_HavalehAnbar(2)"}) {
            QString state;
            try {
                clerk->ExecScalar(QString::fromLatin1(sql));
            } catch (const db::Error& e) {
                state = e.SqlState();
            }
            QCOMPARE(state, QStringLiteral("42501"));
        }
        clerk.reset();

        // No party: the picker opens; no lines: the cancel button's hint.
        r->ShowDocument(4);
        startCorrection(*r);
        qxtest::Kept<TSelectTarafHesabFn> peer{SelectTarafHesabPeer()};
        int picked = 0;
        SelectTarafHesabPeer() = [&](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            ++picked;
            if (o.demandCode != CompanyOptions().Acc_Bestan || o.kindIndex != 1)
                return std::nullopt;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_NonSelected;
            return v;
        };
        r->BtnSave->setEnabled(true);
        s.Clear();
        s.Answer(mrOk).Answer(mrOk).Answer(mrOk).Answer(mrOk);
        r->BtnSaveClick();
        QCOMPARE(picked, 1);
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1").arg(r->TmpGhabzID));
        r->MsKala.Refresh();
        r->BtnSaveClick();
        QCOMPARE(s.Texts(), (QStringList{kMsgGhabzNoParty, kMsgGhabzNoSuitableParty, kMsgGhabzNoLines}));
        QCOMPARE(stored(0, 4), QStringLiteral("P=5"));
        checkStock();
    }

    // Each shortage of a correction and of a cancellation: its text, the question and the
    // list on the kind and function of the code, the document as it was.
    void shortages_data()
    {
        QTest::addColumn<QString>("goods");
        QTest::addColumn<int>("correctCode");
        QTest::addColumn<int>("deleteCode");
        QTest::addColumn<int>("kind");   // the OnCorrection kind; OnDel is 5 less
        QTest::newRow("goods") << "P" << -5 << -3 << int(TLessMojodiKind::LK_OnCorrection);
        QTest::newRow("model") << "M" << -6 << -6 << int(TLessMojodiKind::LM_OnCorrection);
        QTest::newRow("colour") << "C" << -7 << -7 << int(TLessMojodiKind::LC_OnCorrection);
        QTest::newRow("batch") << "E" << -8 << -8 << int(TLessMojodiKind::LE_OnCorrection);
        QTest::newRow("serial") << "S" << -21 << -9 << int(TLessMojodiKind::LS_OnCorrection);
    }
    void shortages()
    {
        QFETCH(QString, goods);
        QFETCH(int, correctCode);
        QFETCH(int, deleteCode);
        QFETCH(int, kind);
        // A receipt of 4 and a dispatch that took 3 of it, of one dimension; the receipt's
        // copy is changed so that the dimension the dispatch took goes short. A second
        // receipt of another model, colour, batch or serial keeps the goods themselves in
        // stock, so that deleting the first falls short on the dimension alone.
        Line in, out, other;
        QString change;
        if (goods == u"P") {
            in = {QStringLiteral("P"), QStringLiteral("4")};
            out = {QStringLiteral("P"), QStringLiteral("3")};
            change = QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 2 WHERE Id = %1");
        } else if (goods == u"M") {
            in = {QStringLiteral("M"), QStringLiteral("4"), {QStringLiteral("1=4")}};
            out = {QStringLiteral("M"), QStringLiteral("3"), {QStringLiteral("1=3")}};
            other = {QStringLiteral("M"), QStringLiteral("4"), {QStringLiteral("2=4")}};
            change = QStringLiteral("UPDATE dbo.Tmp_Model SET M_Code = '2' WHERE TmpHeader_id = %1");
        } else if (goods == u"C") {
            in = {QStringLiteral("M"), QStringLiteral("4"), {QStringLiteral("3=4:1=4")}};
            out = {QStringLiteral("M"), QStringLiteral("3"), {QStringLiteral("3=3:1=3")}};
            other = {QStringLiteral("M"), QStringLiteral("4"), {QStringLiteral("3=4:2=4")}};
            change = QStringLiteral("UPDATE dbo.Tmp_Color SET C_Code = '2' WHERE TmpHeader_Id = %1");
        } else if (goods == u"E") {
            in = {QStringLiteral("E"), QStringLiteral("4"), {}, {QStringLiteral("B1=4")}};
            out = {QStringLiteral("E"), QStringLiteral("3"), {}, {QStringLiteral("B1=3")}};
            other = {QStringLiteral("E"), QStringLiteral("4"), {}, {QStringLiteral("B2=4")}};
            change = QStringLiteral("UPDATE dbo.Tmp_Exp SET BatchNo = 'B9' WHERE TmpHeader_id = %1");
        } else {
            in = {QStringLiteral("S"), QStringLiteral("2"), {}, {}, {QStringLiteral("S1"), QStringLiteral("S2")}};
            out = {QStringLiteral("S"), QStringLiteral("1"), {}, {}, {QStringLiteral("S1")}};
            other = {QStringLiteral("S"), QStringLiteral("2"), {}, {}, {QStringLiteral("S3"), QStringLiteral("S4")}};
            change = QStringLiteral("UPDATE dbo.Tmp_Serial SET SerialNu = 'S9' WHERE TmpHeader_id = %1 AND SerialNu = 'S1'");
        }
        if (!other.k.isEmpty())
            issue(0, 20, {other});
        issue(0, 8, {in});
        issue(1, 80, {out});
        const QString before = stored(0, 8);
        const QString party = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Can_Child = false")).toString();

        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->ShowDocument(8);
        startCorrection(*r);
        exec(change.arg(r->TmpGhabzID));
        r->LPartyCode->setText(party);
        r->LPartyName->setText(QStringLiteral("طرف"));
        r->BtnSave->setEnabled(true);
        int listKind = -1, listRows = -1;
        qxtest::DialogScript s;
        s.Answer(mrOk).Answer(mrYes).Do([&](QDialog& dlg) {
            auto& l = static_cast<TFLessMojodi&>(dlg);
            listKind = int(l.Less_Type);
            listRows = l.MsLessOnCorrection.RecordCount();
            l.done(mrOk);
        });
        r->BtnSaveClick();
        QCOMPARE(s.Texts().value(0), OutcomeText(GhabzCorrectionOperation(true), correctCode));
        QCOMPARE(s.Texts().value(1), kMsgIssueAskShortage);
        QCOMPARE(listKind, kind);
        QVERIFY(listRows > 0);
        QVERIFY(r->isVisible());
        QVERIFY(r->TmpGhabzID > 0);
        QCOMPARE(stored(0, 8), before);
        checkStock();
        r->BtnSave->setEnabled(false);
        r.reset();

        // Cancelling the receipt: the deletion's code and list.
        auto c = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        c->ShowDocument(8);
        listKind = listRows = -1;
        s.Clear();
        s.Answer(mrYes).Answer(mrOk).Answer(mrYes).Do([&](QDialog& dlg) {
            auto& l = static_cast<TFLessMojodi&>(dlg);
            listKind = int(l.Less_Type);
            listRows = l.MsLessOnDel.RecordCount();
            l.done(mrOk);
        });
        c->BtnEbtalClick();
        QCOMPARE(s.Texts().value(1), OutcomeText(GhabzCancelOperation(true), deleteCode));
        QCOMPARE(s.Texts().value(2), kMsgGhabzAskShortageDel);
        QCOMPARE(listKind, kind - 5);
        QVERIFY(listRows > 0);
        QVERIFY(c->isVisible());
        QCOMPARE(stored(0, 8), before);
        checkStock();

        // The dispatch note goes; then the receipt.
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->ShowDocument(80);
        s.Clear();
        s.Answer(mrYes).Answer(mrOk);
        d->BtnEbtalClick();
        QCOMPARE(s.Texts(), (QStringList{kMsgGhabzAskCancel, kMsgGhabzCancelled}));
        QVERIFY(!d->isVisible());
        QCOMPARE(stored(1, 80), QString());
        checkStock();
        s.Clear();
        s.Answer(mrYes).Answer(mrOk);
        c->BtnEbtalClick();
        QCOMPARE(s.Texts(), (QStringList{kMsgGhabzAskCancel, kMsgGhabzCancelled}));
        QCOMPARE(stored(0, 8), QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE NuGhabz = 8")).toInt(), 0);
        checkStock();
    }

    // The count mismatches the writer finds before any shortage.
    void countMismatches()
    {
        issue(0, 9,
              {{QStringLiteral("M"), QStringLiteral("4"), {QStringLiteral("1=4")}},
               {QStringLiteral("E"), QStringLiteral("2"), {}, {QStringLiteral("B1=2")}},
               {QStringLiteral("S"), QStringLiteral("1"), {}, {}, {QStringLiteral("S1")}}});
        const QString party = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Can_Child = false")).toString();
        const struct {
            const char* change;
            int code;
        } cases[] = {{"UPDATE dbo.Tmp_Model SET Qty = 3 WHERE TmpHeader_id = %1", -4},
                     {"UPDATE dbo.Tmp_Exp SET Qty = 1 WHERE TmpHeader_id = %1", -18},
                     {"DELETE FROM dbo.Tmp_Serial WHERE TmpHeader_id = %1", -22}};
        for (const auto& c : cases) {
            auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
            r->ShowDocument(9);
            startCorrection(*r);
            exec(QString::fromLatin1(c.change).arg(r->TmpGhabzID));
            r->LPartyCode->setText(party);
            r->LPartyName->setText(QStringLiteral("طرف"));
            r->BtnSave->setEnabled(true);
            qxtest::DialogScript s;
            s.Answer(mrOk);
            r->BtnSaveClick();
            QCOMPARE(s.Texts(), QStringList{OutcomeText(GhabzCorrectionOperation(true), c.code)});
            QCOMPARE(r->focusWidget(), r->dxButton1);
            r->BtnSave->setEnabled(false);
        }
        QCOMPARE(stored(0, 9), QStringLiteral("E=2 M=4 S=1"));
        checkStock();
    }

    // A result the screen does not list (0, and a negative code of no row) is a failure:
    // the general text, the form and the document as they were.
    void unlistedResults_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("code");
        QTest::newRow("correction 0") << false << 0;
        QTest::newRow("correction -99") << false << -99;
        QTest::newRow("cancellation 0") << true << 0;
        QTest::newRow("cancellation -4") << true << -4;
    }
    void unlistedResults()
    {
        QFETCH(bool, cancel);
        QFETCH(int, code);
        issue(0, 11, {{QStringLiteral("P"), QStringLiteral("5")}});
        const QString party = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Can_Child = false")).toString();
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->ShowDocument(11);
        if (!cancel) {
            startCorrection(*r);
            exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 9 WHERE Id = %1").arg(r->TmpGhabzID));
            r->LPartyCode->setText(party);
            r->LPartyName->setText(QStringLiteral("طرف"));
            r->BtnSave->setEnabled(true);
        }
        // The procedure answers the code (a stand-in in its place for this test).
        const QString fn = cancel ? QStringLiteral("Del_ResidAnbar") : QStringLiteral("Correction_ResidAnbar");
        const QString args = cancel ? QStringLiteral("NuResid integer, CHK_Ctrl boolean DEFAULT true")
                                    : QStringLiteral("TmpId integer, NuResid integer, Taraf_Acc text DEFAULT NULL, "
                                                     "Sender text DEFAULT NULL, Reciver text DEFAULT NULL");
        exec(QStringLiteral("ALTER FUNCTION dbo.%1 RENAME TO %1_kept; CREATE FUNCTION dbo.%1(%2) RETURNS integer LANGUAGE sql "
                            "AS 'SELECT %3'").arg(fn, args).arg(code));
        qxtest::DialogScript s;
        if (cancel) {
            s.Answer(mrYes).Answer(mrOk);
            r->BtnEbtalClick();
        } else {
            s.Answer(mrOk);
            r->BtnSaveClick();
        }
        exec(QStringLiteral("DROP FUNCTION dbo.%1; ALTER FUNCTION dbo.%1_kept RENAME TO %1").arg(fn));
        QCOMPARE(s.Texts().last(), cancel ? kMsgGhabzCancelFailed : kMsgGhabzIssueFailed);
        QVERIFY(r->isVisible());
        QCOMPARE(r->BtnSave->isEnabled(), !cancel);
        QCOMPARE(stored(0, 11), QStringLiteral("P=5"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ref_Nu = '11'")).toInt(), 0);
        r->BtnSave->setEnabled(false);
        checkStock();
    }

    // The repeat rule on a goods item already on the document, through the goods box's
    // Enter: 'A' adds a second line without a word; 'N' says so and the dialog, prefilled
    // from the existing line, changes it; 'Q' asks: Yes adds a second line from nothing,
    // No changes the existing one.
    void repeatRule_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("lines");
        QTest::newRow("A") << 0 << 0 << "" << "0" << "P=5 P=2";
        QTest::newRow("N") << 1 << 0 << "N" << "5" << "P=2";
        QTest::newRow("Q yes") << 2 << int(mrYes) << "Q" << "0" << "P=5 P=2";
        QTest::newRow("Q no") << 2 << int(mrNo) << "Q" << "5" << "P=2";
    }
    void repeatRule()
    {
        QFETCH(int, option);
        QFETCH(int, answer);
        QFETCH(QString, texts);
        QFETCH(QString, prefilled);
        QFETCH(QString, lines);
        issue(0, 12, {{QStringLiteral("P"), QStringLiteral("5")}});
        qxtest::Kept<quint8> rule{&TCompanyOptions::SysActionOnRepeatKala};
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, quint8(option));
        QList<TLineDraft> asked;
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->LineDialog = [&](TLineDraft& d) {
            asked << d;
            d.qty = Quantity(2);
            return true;
        };
        r->ShowDocument(12);
        startCorrection(*r);
        QVERIFY(!r->BtnSave->isEnabled());
        qxtest::DialogScript s;
        if (!texts.isEmpty())
            s.Answer(answer ? answer : int(mrOk));
        r->EdSearchKala->setFocus();
        r->EdSearchKala->setText(QStringLiteral("P"));
        QTest::keyClick(r->EdSearchKala, Qt::Key_Return);
        QCOMPARE(s.Texts(), texts.isEmpty()   ? QStringList{}
                            : texts == u"N" ? QStringList{kMsgLineEntryRepeatEdit}
                                            : QStringList{kMsgLineEntryRepeatAsk});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].goods.K_Code, QStringLiteral("P"));
        QCOMPARE(asked[0].goods.A_Code, QStringLiteral("101"));
        QCOMPARE(QString::number(asked[0].qty.ToDouble()), prefilled);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(K_Code || '=' || K_Qty1::numeric(19,0), ' ' ORDER BY RowID) FROM "
                                      "dbo.TmpDFactor WHERE Id = %1").arg(r->TmpGhabzID)).toString(),
                 lines);
        QCOMPARE(r->MsKala.RecordCount(), int(lines.count(u' ') + 1));
        QVERIFY(r->BtnSave->isEnabled());
        QVERIFY(r->ChangedTmpGhabz);
        QCOMPARE(r->EdSearchKala->text(), QString());
        // Leaving asks whether to save; No leaves the document as it was.
        s.Clear();
        s.Answer(mrNo);
        r->dxButton1Click();
        QCOMPARE(s.Texts(), QStringList{kMsgGhabzAskSave});
        QVERIFY(!r->isVisible());
        QCOMPARE(stored(0, 12), QStringLiteral("P=5"));
        checkStock();
    }

    // Leaving a correction unsaved takes its temporary copy with it: a line deleted (F3),
    // then the back button and No to the save question; or nothing changed, no question.
    // The stored document stays as it was.
    void leavingACorrectionDropsTheCopy()
    {
        issue(0, 14, {{QStringLiteral("P"), QStringLiteral("5")}});
        for (const bool changed : {true, false}) {
            auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
            r->show();
            r->ShowDocument(14);
            startCorrection(*r);
            const int tmp = r->TmpGhabzID;
            qxtest::DialogScript s;
            if (changed) {
                s.Answer(mrYes).Answer(mrNo);
                QTest::keyClick(r.get(), Qt::Key_F3);
                QVERIFY(r->BtnSave->isEnabled());
            }
            QTest::mouseClick(r->dxButton1, Qt::LeftButton);
            QCOMPARE(s.Texts(), changed ? (QStringList{kMsgGhabzAskDeleteLine, kMsgGhabzAskSave}) : QStringList{});
            QVERIFY(!r->isVisible());
            QCOMPARE(r->TmpGhabzID, 0);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
            QCOMPARE(stored(0, 14), QStringLiteral("P=5"));
        }
        checkStock();
    }

    // The goods box: characters it swallows, a letter opening the goods choice, the
    // warehouse first; the lines' own keys F3 (delete) and F4 (change).
    void goodsBoxAndLineKeys()
    {
        issue(0, 13, {{QStringLiteral("P"), QStringLiteral("5")}, {QStringLiteral("E"), QStringLiteral("1"), {}, {QStringLiteral("B1=1")}}});
        QList<TLineDraft> asked;
        auto r = viewer(Type_EditGhbazAnbar::ED_Resid_Kala);
        r->LineDialog = [&](TLineDraft& d) {
            asked << d;
            d.qty = Quantity(3);
            return true;
        };
        r->ShowDocument(13);
        startCorrection(*r);
        r->EdSearchKala->setFocus();
        for (const QChar c : QStringLiteral("$*@#"))
            QTest::sendKeyEvent(QTest::Click, r->EdSearchKala, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(r->EdSearchKala->text(), QString());
        int searched = 0;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            searched += d.objectName() == u"FSearchKala";
            d.done(mrCancel);
        });
        QTest::sendKeyEvent(QTest::Click, r->EdSearchKala, Qt::Key_P, QStringLiteral("p"), Qt::NoModifier);
        QCOMPARE(searched, 1);
        QCOMPARE(r->EdSearchKala->text(), QString());
        // No warehouse: the warehouse first.
        r->cxLookupAnbar->SetKeyValue({});
        s.Clear();
        s.Answer(mrOk);
        r->EdSearchKala->setText(QStringLiteral("P"));
        QTest::keyClick(r->EdSearchKala, Qt::Key_Return);
        QCOMPARE(s.Texts(), QStringList{kMsgLineEntryNoWarehouse});
        QVERIFY(asked.isEmpty());

        // F4 on the batch line: the dialog on that line with its rows; F3 deletes the plain line.
        QVERIFY(r->MsKala.Locate(u"K_Code", QStringLiteral("E")));
        QTest::keyClick(r.get(), Qt::Key_F4);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].goods.Exp_Flag && asked[0].existing && asked[0].RecordId > 0);
        QCOMPARE(asked[0].qty.ToDouble(), 1.0);
        QVERIFY(r->MsKala.Locate(u"K_Code", QStringLiteral("P")));
        s.Clear();
        s.Answer(mrYes);
        QTest::keyClick(r.get(), Qt::Key_F3);
        QCOMPARE(s.Texts(), QStringList{kMsgGhabzAskDeleteLine});
        QCOMPARE(value(QStringLiteral("SELECT string_agg(K_Code || '=' || K_Qty1::numeric(19,0), ' ') FROM dbo.TmpDFactor "
                                      "WHERE Id = %1").arg(r->TmpGhabzID)).toString(),
                 QStringLiteral("E=3"));
        r->BtnSave->setEnabled(false);
        checkStock();
    }

    // The line dialog itself (no stand-in): F4 on a dispatched line opens TFSelectKalaToGhabz
    // on it as a correction (its stored quantity counted as available again); OK with a new
    // quantity changes the temporary line, and the correction stores it.
    void realLineDialog()
    {
        issue(0, 150, {{QStringLiteral("P"), QStringLiteral("10")}});
        const QString party = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Can_Child = false")).toString();
        issue(1, 15, {{QStringLiteral("P"), QStringLiteral("4")}}, 0, party);
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->ShowDocument(15);
        startCorrection(*d);
        QVERIFY(d->MsKala.Locate(u"K_Code", QStringLiteral("P")));
        qxtest::DialogScript script;
        QStringList seen;
        script.Do([&](QDialog& dlg) {
            auto& l = dynamic_cast<TFSelectKalaToGhabz&>(dlg);
            seen << l.LKalaCode->text() << l.CxQty->text() << QString::number(l.Correcting);
            l.CxQty->setText(QStringLiteral("9"));
            l.dxButton2Click();
        });
        QTest::keyClick(d.get(), Qt::Key_F4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(seen, (QStringList{QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("1")}));
        QCOMPARE(value(QStringLiteral("SELECT K_Qty1::numeric(19,0)::text FROM dbo.TmpDFactor WHERE Id = %1")
                           .arg(d->TmpGhabzID))
                     .toString(),
                 QStringLiteral("9"));
        script.Clear();
        script.Answer(mrOk);
        d->BtnSaveClick();
        QCOMPARE(script.Texts(), QStringList{kMsgGhabzCorrected + QStringLiteral("15")});
        QCOMPARE(stored(1, 15), QStringLiteral("P=9"));
        checkStock();
    }

    // The screen as a person sees it: a dispatch note shown, then under correction, saved
    // as pictures for the eye (run under Xvfb with a window manager to see it framed).
    void pictures()
    {
        issue(0, 140, {{QStringLiteral("P"), QStringLiteral("40")},
                      {QStringLiteral("M"), QStringLiteral("10"), {QStringLiteral("1=5"), QStringLiteral("3=5:1=3,2=2")}}});
        issue(1, 14, {{QStringLiteral("P"), QStringLiteral("12")},
                      {QStringLiteral("M"), QStringLiteral("3"), {QStringLiteral("1=3")}}});
        auto d = viewer(Type_EditGhbazAnbar::ED_Havaleh_Kala);
        d->resize(1100, 600);
        d->ShowDocument(14);
        d->EdSender->setText(QStringLiteral("انبار مرکزي"));
        QTest::qWait(50);
        qxtest::SaveScreenshot(*d, QStringLiteral("screen-FEditGhabzAnbar"));
        startCorrection(*d);
        QTest::qWait(50);
        qxtest::SaveScreenshot(*d, QStringLiteral("screen-FEditGhabzAnbar-correction"));
        // Nothing of the window lies outside it.
        for (QWidget* c : d->findChildren<QWidget*>())
            if (c->isVisible() && c->parentWidget() == d.get())
                QVERIFY2(d->rect().contains(c->geometry()), qPrintable(c->objectName()));
        d->BtnSave->setEnabled(false);
    }
};

QX_TEST_CLASS(TstEditGhabz)
#include "tst_edit_ghabz.moc"
