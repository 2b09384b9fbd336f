// Receipts and dispatch notes entered without an invoice, as a warehouse keeper enters and
// issues them on the screen: the number proposal, every check of the issue in its order,
// every result of Sodore_GhabzKala with its message and what follows (a duplicate number
// answered with a fresh proposal, the shortage list on the short dimension, the batches or
// serials that do not make their line), the unlisted results shown as the failure, the
// search box (quick add found and not found, a quantity that is not a number above 0,
// the swallowed characters), the repeat rule, the closing rule, the printed note. After
// each issue the stock checks are empty.

#include "core/Fonts.h"
#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "goods/search/USearchKala.h"
#include "platform/grid/GridView.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/system/Clock.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/UAnbarId.h"
#include "platform/widgets/CurrencyEdit.h"
#include "warehouse/documents/UGhabzAnbar.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/variants/UFactorSerial.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <QTest>
#include <tuple>

namespace {

// Warehouses 101 (stock not controlled) and 102 (controlled); goods G1 plain (12 to a box,
// whole units), G2 with models, G3 with serials, G4 with batches, G5 with fractions.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false), ('102', 'انبار دو', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag, Point_Flag) VALUES
        ('G1', 'پيچ', false, 'I', 12, false, false, false, false),
        ('G2', 'پارچه', false, 'I', 0, true, false, false, false),
        ('G3', 'گوشي', false, 'I', 0, false, true, false, false),
        ('G4', 'دارو', false, 'I', 0, false, false, true, false),
        ('G5', 'برنج', false, 'I', 0, false, false, false, true);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES
        ('101', 'G1'), ('102', 'G1'), ('101', 'G2'), ('102', 'G2'), ('101', 'G3'), ('101', 'G4'), ('101', 'G5');
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (3, 'C', 'c', true)
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b') ON CONFLICT DO NOTHING;)";

const QString kMsgShortGoods = QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند");
const QString kMsgModelCount = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد ");
const QString kMsgModelShort = QStringLiteral("برخي از طرح هايي که جهت حواله انتخاب شده اند موجودي ندارند");
const QString kMsgColourShort = QStringLiteral("برخي از رنگ کالاهايي که جهت حواله انتخاب شده اند موجودي ندارند");
const QString kMsgNoHeader = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد");
const QString kMsgNothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");

} // namespace

class TstGhabzAnbar : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<quint8> repeat_{&TCompanyOptions::SysActionOnRepeatKala};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code};
    qxtest::Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    QString account;                       // the counter-party's account
    int picked = 0;                        // how often the party picker opened
    TSelectTarafHesabOpen lastOpen;
    std::unique_ptr<TFGhabzAnbar> f;
    std::unique_ptr<qxtest::DialogScript> guard;   // a dialog no test expected is recorded, never waited for

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The screen of a kind, shown, with the party chosen and warehouse a.
    void open(Type_GhbazAnbar kind, const QString& a = QStringLiteral("101"))
    {
        f.reset();
        f = std::make_unique<TFGhabzAnbar>(nullptr, TGhabzAnbarOpen{kind});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(f->Label27->text(), account);
        QVERIFY2(f->cxLookupAnbar->SetKeyValue(a), qPrintable(QString::number(f->cxLookupAnbar->count())));
        // Every line dialog takes the quantity it is given.
        f->LineDialog = [this](TLineDraft& d) {
            d.qty = nextQty;
            return true;
        };
    }
    Quantity nextQty = Quantity(1);
    // Types the text into the search box and presses Enter.
    void type(const QString& text)
    {
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(text);
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
    }
    QString lines()
    {
        return value(QStringLiteral("SELECT coalesce(string_agg(A_Code || ':' || K_Code || '=' || trim_scale(K_Qty1) || '/' || "
                                    "trim_scale(K_Qty2), ',' ORDER BY RowID), '') FROM dbo.TmpDFactor WHERE Id = %1")
                         .arg(f->TmpGhabzID))
            .toString();
    }
    QString stock(const QString& a, const QString& k)
    {
        return value(QStringLiteral("SELECT trim_scale(Mojodi)::text FROM dbo.Inventory WHERE A_Code = '%1' AND K_Code = '%2'").arg(a, k))
            .toString();
    }
    // Issues with Ctrl+S; the texts shown, each answered as given (OK by default).
    QStringList issue(const QList<int>& answers = {mrOk}, bool print = false)
    {
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        f->Sodor(print);
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }
    void checkStock()
    {
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckNegativeStock()")).toInt(), 0);
    }
    // A receipt of the quick-added lines (code#qty), number n, into warehouse a.
    void receive(const QStringList& quick, int n, const QString& a = QStringLiteral("101"))
    {
        open(Type_GhbazAnbar::Resid_Kala, a);
        for (const QString& q : quick)
            type(q);
        f->cxTextEdit4->setText(QString::number(n));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QString::number(n)});
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ghabzanbar"));
        w->Chart();
        exec(QString::fromUtf8(kRows));
        account = value(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE length(Acc_Code) >= 6")).toString();
        RegisterIssueShortageList();
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            ++picked;
            lastOpen = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("P1");
            v.TH_Name = QStringLiteral("شرکت نمونه");
            v.TH_Dem_AccCode = account;
            return v;
        };
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        SetCompanyOption(&TCompanyOptions::Def_A_Code, {});
        FDM1->BuildGoodsLookupSql();
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
    }
    void cleanupTestCase()
    {
        f.reset();
        w.reset();
    }
    void init()
    {
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 0);
        guard = std::make_unique<qxtest::DialogScript>();
    }
    void cleanup()
    {
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
        if (f) {
            exec(QStringLiteral("DELETE FROM dbo.TmpDFactor"));
            f->MsTmpDFactor.Close();
            f.reset();
        }
        checkStock();
    }

    // The number series: 1 when only the opening receipt (-1) exists, then the highest + 1
    // whatever the kind; the screen's captions by kind; the party picker on sellers for a
    // receipt under the creditors heading, on buyers for a dispatch note.
    void proposalAndKinds()
    {
        exec(QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES "
                            "(-1, 0, 0, '2024-03-20', '1403/01/01')"));
        open(Type_GhbazAnbar::Resid_Kala);
        QCOMPARE(f->cxTextEdit4->text(), QStringLiteral("1"));
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت رسيد کالا به انبار"));
        QCOMPARE(lastOpen.kindIndex, 1);
        QCOMPARE(lastOpen.demandCode, CompanyOptions().Acc_Bestan);
        QVERIFY(f->Entry->receipt);  // the goods choice refuses what a purchase refuses
        exec(QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES "
                            "(57, 1, 7, '2024-03-20', '1403/01/01')"));
        open(Type_GhbazAnbar::Havaleh_Kala);
        QCOMPARE(f->cxTextEdit4->text(), QStringLiteral("58"));
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت حواله کالا از انبار"));
        QVERIFY(!f->Entry->receipt);
        QCOMPARE(lastOpen.kindIndex, 0);
        QCOMPARE(lastOpen.demandCode, CompanyOptions().Acc_Bedeh);
        exec(QStringLiteral("DELETE FROM dbo.H_Ghabz"));
    }

    // Each check of the issue, in order, with its message and the box it leaves focused;
    // nothing is issued by a refused note.
    void checks()
    {
        struct Case {
            const char* name;
            std::function<void(TFGhabzAnbar&)> spoil;
            QString text;
            const char* focus;
            QList<int> answers = {mrOk};
        };
        const QString tooLarge = kMsgIssueNotInt32;
        const QList<Case> cases{
            {"before the year", [](TFGhabzAnbar& s) { s.EdTarikh->setText(QStringLiteral("1370/01/01")); }, kMsgIssueBeforeYear, "EdTarikh"},
            {"after the year", [](TFGhabzAnbar& s) { s.EdTarikh->setText(QStringLiteral("1490/01/01")); }, kMsgIssueAfterYear, "EdTarikh", {mrNo, mrOk}},
            {"no lines", [this](TFGhabzAnbar& s) { exec(QStringLiteral("DELETE FROM dbo.TmpDFactor")); s.MsTmpDFactor.Refresh(); },
             kMsgIssueNoLines, "cxTextEdit2"},
            {"blank number", [](TFGhabzAnbar& s) { s.cxTextEdit4->setText(QStringLiteral("  ")); }, kMsgGhabzNoNumber, "cxTextEdit4"},
            {"no party", [](TFGhabzAnbar& s) { s.Label12->clear(); }, kMsgGhabzNoParty, nullptr},
            {"3000000000", [](TFGhabzAnbar& s) { s.cxTextEdit4->setText(QStringLiteral("3000000000")); }, tooLarge, "cxTextEdit4"},
            {"zero", [](TFGhabzAnbar& s) { s.cxTextEdit4->setText(QStringLiteral("0")); }, kMsgIssueNotPositive, "cxTextEdit4"},
            {"negative", [](TFGhabzAnbar& s) { s.cxTextEdit4->setText(QStringLiteral("-4")); }, kMsgIssueNotPositive, "cxTextEdit4"},
        };
        for (const Case& c : cases) {
            open(Type_GhbazAnbar::Resid_Kala);
            type(QStringLiteral("G1#2"));
            c.spoil(*f);
            const int before = picked;
            QCOMPARE(issue(c.answers).last(), c.text);
            if (c.focus)
                QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(),
                         QString::fromLatin1(c.focus));
            else
                QCOMPARE(picked, before + 1);   // the picker opens after the message
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz")).toInt(), 0);
        }
        // A date three days ahead asks: Yes stops at the date, No issues with that date.
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#2"));
        const QString ahead = DateToFarsiStr(QDate::currentDate().addDays(3));
        f->EdTarikh->setText(ahead);
        QCOMPARE(issue({mrYes}), QStringList{kMsgIssueFutureDate});
        QCOMPARE(issue({mrNo, mrOk}), (QStringList{kMsgIssueFutureDate, kMsgGhabzIssued + QStringLiteral("1")}));
        QCOMPARE(value(QStringLiteral("SELECT HG_ShDate FROM dbo.H_Ghabz WHERE NuGhabz = 1")).toString(), ahead);
        exec(QStringLiteral("SELECT dbo._StockDelete(Id_Ghabz, '{}'::jsonb, false) FROM dbo.H_Ghabz"));
    }

    // A receipt and a dispatch note issued: the documents of kinds 8 and 7, pending in pool
    // U, the stock moved, the temporary document consumed, the activity, a new note with
    // the next number; the header's note, sender and receiver kept.
    void issueBoth()
    {
        qxtest::Kept<QString> user{&TSession::UserCode};
        SetSessionValue(&TSession::UserCode, QStringLiteral("5000"));
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#10"));
        f->cxTextEdit2->setText(QStringLiteral("شرح"));
        f->cxTextEdit5->setText(QStringLiteral("علي"));
        const int temp = f->TmpGhabzID;
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("1")});
        QCOMPARE(value(QStringLiteral("SELECT Type_ghabz || '|' || GH_Kind || '|' || Taraf_AccCode || '|' || Note || '|' || "
                                      "SenderName || '|' || coalesce(ReceiverName, '-') FROM dbo.H_Ghabz WHERE NuGhabz = 1")).toString(),
                 QStringLiteral("0|8|%1|شرح|علي|-").arg(account));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Pool || Dir || Move_Kind, ',') FROM dbo.Stock_Move")).toString(),
                 QStringLiteral("U1GH8"));
        QCOMPARE(stock(QStringLiteral("101"), QStringLiteral("G1")), QStringLiteral("10"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(temp)).toInt(), 0);
        QVERIFY(f->TmpGhabzID != temp);
        QCOMPARE(f->cxTextEdit4->text(), QStringLiteral("2"));
        QCOMPARE(lines(), QString());
        QCOMPARE(value(QStringLiteral("SELECT Ac_Desc || '|' || Ref_Nu FROM UsersActivity ORDER BY RowId DESC LIMIT 1")).toString(),
                 QStringLiteral("رسید  به انبار|1"));
        checkStock();

        open(Type_GhbazAnbar::Havaleh_Kala);
        type(QStringLiteral("G1#4"));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("2")});
        QCOMPARE(value(QStringLiteral("SELECT Type_ghabz || '|' || GH_Kind FROM dbo.H_Ghabz WHERE NuGhabz = 2")).toString(),
                 QStringLiteral("1|7"));
        QCOMPARE(stock(QStringLiteral("101"), QStringLiteral("G1")), QStringLiteral("6"));
        QCOMPARE(value(QStringLiteral("SELECT Ac_Desc FROM UsersActivity ORDER BY RowId DESC LIMIT 1")).toString(),
                 QStringLiteral("حواله از انبار"));
        checkStock();
    }

    // A number already taken by a note: the number field gets a fresh proposal first, the
    // message shows it, and issuing again with it succeeds. Receipts and dispatch notes are
    // one series: a dispatch note may not carry a receipt's number.
    void duplicateNumber()
    {
        receive({QStringLiteral("G1#1")}, 30);
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#1"));
        f->cxTextEdit4->setText(QStringLiteral("30"));
        QCOMPARE(issue(), QStringList{kMsgGhabzDuplicate + QStringLiteral("31")});
        QCOMPARE(f->cxTextEdit4->text(), QStringLiteral("31"));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxGrid1));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("31")});
        open(Type_GhbazAnbar::Havaleh_Kala);
        type(QStringLiteral("G1#1"));
        f->cxTextEdit4->setText(QStringLiteral("30"));
        QCOMPARE(issue(), QStringList{kMsgGhabzDuplicate + QStringLiteral("32")});
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("32")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE NuGhabz = 30")).toInt(), 1);
    }

    // A back-dated dispatch that today's stock covers but the stock of its own day does not
    // (5 received on the 10th, 10 more on the 20th, 8 sent on the 15th): refused, and the
    // shortage list shows the 3 short on the document's day, though the refused issue
    // rolled back the date it wrote into the temporary header.
    void shortageAtTheDocumentsDate()
    {
        const QString before = stock(QStringLiteral("102"), QStringLiteral("G1"));
        for (const auto& [n, qty, day] : {std::tuple{160, "G1#5", QDate(2024, 3, 29)}, {161, "G1#10", QDate(2024, 4, 8)}}) {
            open(Type_GhbazAnbar::Resid_Kala, QStringLiteral("102"));
            type(QString::fromLatin1(qty));
            f->EdTarikh->setText(DateToFarsiStr(day));
            f->cxTextEdit4->setText(QString::number(n));
            QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QString::number(n)});
        }
        open(Type_GhbazAnbar::Havaleh_Kala, QStringLiteral("102"));
        type(QStringLiteral("G1#8"));
        f->EdTarikh->setText(DateToFarsiStr(QDate(2024, 4, 3)));
        QString shortRows;
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
            auto* l = qobject_cast<TFLessMojodi*>(&d);
            QVERIFY(l);
            shortRows = qxtest::Column(l->MsLessMojodi, u"Less").join(u',');
            d.accept();
        });
        f->Sodor(false);
        QCOMPARE(script.Texts().first(), kMsgShortGoods);
        QCOMPARE(shortRows.toDouble(), 3.0);
        QCOMPARE(stock(QStringLiteral("102"), QStringLiteral("G1")).toDouble(), before.toDouble() + 15);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_ResidAnbar(161) + dbo.Del_ResidAnbar(160)")).toInt(), 2);
    }

    // A dispatch beyond the controlled stock: -3, the question, and on Yes the shortage
    // list on the goods; nothing written. A serial that is not in the warehouse is short
    // too, and the list opens on serials.
    void shortage()
    {
        receive({QStringLiteral("G1#3")}, 40, QStringLiteral("102"));
        open(Type_GhbazAnbar::Havaleh_Kala, QStringLiteral("102"));
        type(QStringLiteral("G1#5"));
        const int temp = f->TmpGhabzID;
        QCOMPARE(issue({mrOk, mrNo}), (QStringList{kMsgShortGoods, kMsgIssueAskShortage}));
        QString page;
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
            auto* l = qobject_cast<TFLessMojodi*>(&d);
            QVERIFY(l);
            page = TFLessMojodi::KindPage(l->Less_Type);
            QCOMPARE(l->TempId, temp);
            d.accept();
        });
        f->Sodor(false);
        QCOMPARE(page, QStringLiteral("TbLK_OnForosh"));
        QCOMPARE(stock(QStringLiteral("102"), QStringLiteral("G1")), QStringLiteral("3"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(temp)).toInt(), 1);

        // Serial S1 received, S2 never: the dispatch of S2 answers -3 on the serial page.
        open(Type_GhbazAnbar::Resid_Kala);
        f->LineDialog = [this](TLineDraft& d) {
            exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) VALUES "
                                "(%1, 0, '101', 'G3', 'S1')").arg(f->TmpGhabzID));
            d.qty = Quantity(1);
            return true;
        };
        f->cxTextEdit1->setText(QStringLiteral("G3"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        f->cxTextEdit4->setText(QStringLiteral("41"));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("41")});
        open(Type_GhbazAnbar::Havaleh_Kala);
        f->LineDialog = [this](TLineDraft& d) {
            exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) VALUES "
                                "(%1, 0, '101', 'G3', 'S2')").arg(f->TmpGhabzID));
            d.qty = Quantity(1);
            return true;
        };
        type(QStringLiteral("G3"));
        page.clear();
        qxtest::DialogScript serials;
        serials.Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
            page = TFLessMojodi::KindPage(qobject_cast<TFLessMojodi*>(&d)->Less_Type);
            d.accept();
        });
        f->Sodor(false);
        QCOMPARE(serials.Texts().first(), kMsgShortGoods);
        QCOMPARE(page, QStringLiteral("TbLS_OnForosh"));
    }

    // Models and colours: a line whose models do not make it (-5), a model or a colour
    // beyond the controlled stock (-4, -6); a quick-added line of serial or batch goods
    // has no rows and answers -10 with the general failure, focus on the back button.
    void variantCodes()
    {
        // Received into 102: model 1 ×3, model 3 ×2 of which red ×2.
        open(Type_GhbazAnbar::Resid_Kala, QStringLiteral("102"));
        f->LineDialog = [this](TLineDraft& d) {
            const int t = f->TmpGhabzID;
            exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                                "(%1, 0, '102', 'G2', '1', 3), (%1, 0, '102', 'G2', '3', 2);"
                                "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                                "SELECT %1, AutoId, '102', 'G2', '3', '1', 2 FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND M_Code = '3'")
                     .arg(t));
            d.qty = Quantity(5);
            return true;
        };
        type(QStringLiteral("G2"));
        f->cxTextEdit4->setText(QStringLiteral("50"));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("50")});
        checkStock();

        struct Case {
            QString models;       // (model, qty) rows; colour rows of model 3 after '|'
            int qty;
            QString text;
        };
        for (const Case& c : {Case{QStringLiteral("1:2"), 3, kMsgModelCount}, Case{QStringLiteral("1:4"), 4, kMsgModelShort},
                              Case{QStringLiteral("3:2|2=2"), 2, kMsgColourShort}}) {
            open(Type_GhbazAnbar::Havaleh_Kala, QStringLiteral("102"));
            f->LineDialog = [&, this](TLineDraft& d) {
                const int t = f->TmpGhabzID;
                const QStringList parts = c.models.split(u'|');
                const QStringList m = parts[0].split(u':');
                exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                                    "VALUES (%1, 0, '102', 'G2', '%2', %3)").arg(t).arg(m[0], m[1]));
                if (parts.size() > 1)   // colour=qty
                    exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                                        "SELECT %1, AutoId, '102', 'G2', '3', '%2', %3 FROM dbo.Tmp_Model WHERE TmpHeader_id = %1")
                             .arg(t).arg(parts[1].section(u'=', 0, 0), parts[1].section(u'=', 1)));
                d.qty = Quantity(c.qty);
                return true;
            };
            type(QStringLiteral("G2"));
            QCOMPARE(issue(), QStringList{c.text});
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxGrid1));
        }
        for (const char* goods : {"G3#2", "G4#2"}) {
            open(Type_GhbazAnbar::Resid_Kala);
            type(QString::fromLatin1(goods));
            QCOMPARE(issue(), QStringList{kMsgGhabzIssueFailed});
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->B_Back));
        }
        QCOMPARE(stock(QStringLiteral("102"), QStringLiteral("G2")), QStringLiteral("5"));
    }

    // The header gone (-1: its message, the number focused) or its lines gone (-2: its
    // message, then the screen closes) behind the screen's back.
    void headerAndLines()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#1"));
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(f->TmpGhabzID));
        QCOMPARE(issue(), QStringList{kMsgNoHeader});
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxTextEdit4));

        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#1"));
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpGhabzID));
        QCOMPARE(issue(), QStringList{kMsgNothing});
        QTRY_VERIFY(!f->isVisible());
    }

    // Results the procedure does not list: 0 and any other negative value are failures
    // shown with the general text, the note kept; -1525 shows nothing. Only a positive
    // result is an issue.
    void unlistedResults()
    {
        const QString real = value(QStringLiteral("SELECT pg_get_functiondef('dbo.Sodore_GhabzKala'::regproc)")).toString();
        exec(QStringLiteral("CREATE TABLE dbo.T_Answer (Code integer); INSERT INTO dbo.T_Answer VALUES (0);"
                            "CREATE OR REPLACE FUNCTION dbo.Sodore_GhabzKala(Sg_Nu_Ghabz integer, TmpId integer, Taraf_Acc text DEFAULT NULL, "
                            "SenderName text DEFAULT NULL, ReceiverName text DEFAULT NULL, Ghabz_Type boolean DEFAULT false, "
                            "OUT return_value integer) LANGUAGE sql AS $$ SELECT Code FROM dbo.T_Answer $$;"));
        struct Case {
            int code;
            QStringList texts;
        };
        for (const Case& c : {Case{0, {kMsgGhabzIssueFailed}}, Case{-8, {kMsgGhabzIssueFailed}},
                              Case{-99, {kMsgGhabzIssueFailed}}, Case{-1525, {}}}) {
            exec(QStringLiteral("UPDATE dbo.T_Answer SET Code = %1").arg(c.code));
            open(Type_GhbazAnbar::Resid_Kala);
            type(QStringLiteral("G1#1"));
            const int temp = f->TmpGhabzID;
            const QString number = f->cxTextEdit4->text();
            QCOMPARE(issue(QList<int>(c.texts.size(), mrOk)), c.texts);
            QCOMPARE(f->TmpGhabzID, temp);
            QCOMPARE(f->cxTextEdit4->text(), number);
            QCOMPARE(lines(), QStringLiteral("101:G1=1/0"));
        }
        exec(real);
        exec(QStringLiteral("DROP TABLE dbo.T_Answer"));
    }

    // The search box: code#qty adds without a dialog and adds up on the same line (its
    // second-unit quantity and dimensions become 0); a code that is not found with "#" is
    // counted and shown; a quantity that is not a number above 0 (or a fraction of goods
    // in whole units) adds nothing; a code not found without "#" opens the goods choice.
    void quickAdd()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#3"));
        QCOMPARE(lines(), QStringLiteral("101:G1=3/0"));
        QVERIFY(f->cxTextEdit1->text().isEmpty());
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty2 = 0.25, K_Width = 2 WHERE Id = %1").arg(f->TmpGhabzID));
        type(QStringLiteral("G1#2"));
        QCOMPARE(lines(), QStringLiteral("101:G1=5/0"));
        QCOMPARE(value(QStringLiteral("SELECT trim_scale(K_Width) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpGhabzID)).toString(),
                 QStringLiteral("0"));
        type(QStringLiteral("G5#1.5"));
        QCOMPARE(lines(), QStringLiteral("101:G1=5/0,101:G5=1.5/0"));
        for (const char* bad : {"G1#abc", "G1#0", "G1#-2", "G1#", "G1#1.5", "G1#1,5"}) {
            type(QString::fromLatin1(bad));
            QCOMPARE(lines(), QStringLiteral("101:G1=5/0,101:G5=1.5/0"));
            QCOMPARE(f->cxTextEdit1->text(), QString::fromLatin1(bad));
        }
        QVERIFY(f->L_NotFound->isHidden());
        type(QStringLiteral("99999#3"));
        type(QStringLiteral("99999#1"));
        QCOMPARE(f->NotFoundBarcodeCount, 2);
        QVERIFY(f->L_NotFound->isVisibleTo(f.get()));
        QCOMPARE(f->L_NotFound->text(), QStringLiteral("تعداد کالای یافت نشده : 2"));
        QVERIFY(f->cxTextEdit1->text().isEmpty());
        // Persian digits after "#".
        type(QStringLiteral("G1#۲"));
        QCOMPARE(lines(), QStringLiteral("101:G1=7/0,101:G5=1.5/0"));
        {
            qxtest::DialogScript script;
            script.Reject();
            type(QStringLiteral("99999"));
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFSearchKala"));
        }
        // Enter without a code found opens the dialog flow on a code found.
        nextQty = Quantity(4);
        type(QStringLiteral("G1"));
        QCOMPARE(lines(), QStringLiteral("101:G1=7/0,101:G5=1.5/0,101:G1=4/0.333"));
        nextQty = Quantity(1);
        // No warehouse: the message, nothing added.
        {
            const QSignalBlocker quiet(f->cxLookupAnbar);
            f->cxLookupAnbar->setCurrentIndex(-1);
        }
        qxtest::DialogScript script;
        script.Answer(mrOk);
        type(QStringLiteral("G1#1"));
        QCOMPARE(script.Texts(), QStringList{kMsgLineEntryNoWarehouse});
    }

    // The search box swallows ! $ % ( ) * + / @ \ ^ | ~; a letter opens the goods choice and
    // is not typed; Up goes to the grid.
    void searchBoxKeys()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        f->cxTextEdit1->setFocus();
        for (const QChar c : kLineEntrySwallowed)
            QTest::sendKeyEvent(QTest::Click, f->cxTextEdit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClicks(f->cxTextEdit1, QStringLiteral("12#"));
        QCOMPARE(f->cxTextEdit1->text(), QStringLiteral("12#"));
        f->cxTextEdit1->clear();
        {
            qxtest::DialogScript script;
            script.Reject();
            QTest::sendKeyEvent(QTest::Click, f->cxTextEdit1, Qt::Key_unknown, QStringLiteral("پ"), Qt::NoModifier);
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFSearchKala"));
            QVERIFY(f->cxTextEdit1->text().isEmpty());
        }
        f->cxTextEdit1->setFocus();
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Up);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxGrid1));
    }

    // A goods chosen from the search list narrowed with F7 is the goods added, not the row
    // the unfiltered list has at the cursor's place; the same on a dispatch note.
    void chosenFromFilteredList()
    {
        for (const auto kind : {Type_GhbazAnbar::Resid_Kala, Type_GhbazAnbar::Havaleh_Kala}) {
            open(kind);
            qxtest::DialogScript script;
            script.Do([](QDialog& d) {
                auto* search = qobject_cast<TFSearchKala*>(&d);
                QVERIFY(search);
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F7);
                QCOMPARE(d.focusWidget(), static_cast<QWidget*>(search->Ed_Filter));
                for (const QChar c : QStringLiteral("گوشي"))
                    QTest::sendKeyEvent(QTest::Click, search->Ed_Filter, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::keyClick(search->Ed_Filter, Qt::Key_Return);
                QCOMPARE(search->DsKala->RecordCount(), 1);
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            });
            type(QStringLiteral("zzz"));
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(lines(), QStringLiteral("101:G3=1/0"));
            exec(QStringLiteral("DELETE FROM dbo.TmpDFactor"));
        }
    }

    // A goods name typed into the search box goes whole into the search dialog's name box
    // (the first letter that opened it is kept), and the list stands on that name.
    void nameTypedWhole()
    {
        qxtest::Kept<quint8> kind(&TCompanyOptions::KindOfSearchKala);
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);   // "N"
        open(Type_GhbazAnbar::Resid_Kala);
        f->cxTextEdit1->setFocus();
        QString typed, current;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto* search = qobject_cast<TFSearchKala*>(&d);
            QVERIFY(search);
            for (const QChar c : QStringLiteral("وشي"))
                QTest::sendKeyEvent(QTest::Click, d.focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            typed = search->Edit1->text();
            current = search->DsKala->FieldByName(u"K_Code").AsString();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        QTest::sendKeyEvent(QTest::Click, f->cxTextEdit1, Qt::Key_unknown, QStringLiteral("گ"), Qt::NoModifier);
        QCOMPARE(typed, QStringLiteral("گوشي"));
        QCOMPARE(current, QStringLiteral("G3"));
        QCOMPARE(lines(), QStringLiteral("101:G3=1/0"));
    }

    // The repeat rule: "A" a new line always; "N" the message and the line's quantity
    // replaced; "Q" Yes a second line, No the line replaced. The same goods of another
    // warehouse is a new line.
    void repeatRule()
    {
        struct Case {
            int rule;
            QList<int> answers;
            QStringList texts;
            QString after;
        };
        for (const Case& c : {Case{0, {}, {}, QStringLiteral("101:G1=2/0,101:G1=7/0.583")},
                              Case{1, {mrOk}, {kMsgLineEntryRepeatEdit}, QStringLiteral("101:G1=7/0.583")},
                              Case{2, {mrYes}, {kMsgLineEntryRepeatAsk}, QStringLiteral("101:G1=2/0,101:G1=7/0.583")},
                              Case{2, {mrNo}, {kMsgLineEntryRepeatAsk}, QStringLiteral("101:G1=7/0.583")}}) {
            SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, quint8(c.rule));
            open(Type_GhbazAnbar::Resid_Kala);
            type(QStringLiteral("G1#2"));
            Quantity shown;
            f->LineDialog = [&](TLineDraft& d) {
                shown = d.qty;
                d.qty = Quantity(7);
                return true;
            };
            qxtest::DialogScript script;
            for (int a : c.answers)
                script.Answer(a);
            type(QStringLiteral("G1"));
            QCOMPARE(script.Texts(), c.texts);
            QCOMPARE(lines(), c.after);
            // The existing line's quantity is what the dialog shows when it is edited.
            QCOMPARE(shown, (c.rule == 1 || (c.rule == 2 && c.answers == QList<int>{mrNo})) ? Quantity(2) : Quantity());
        }
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 1);
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G1#2"));
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("102"));
        type(QStringLiteral("G1"));
        QCOMPARE(lines(), QStringLiteral("101:G1=2/0,102:G1=1/0.083"));
    }

    // F4 edits the line (the warehouse list follows the line's warehouse), F3 deletes it
    // after the question.
    void editAndDelete()
    {
        open(Type_GhbazAnbar::Resid_Kala, QStringLiteral("102"));
        type(QStringLiteral("G1#2"));
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        f->LineDialog = [](TLineDraft& d) {
            d.qty = d.qty + Quantity(10);
            return true;
        };
        f->MsTmpDFactor.First();
        f->EditLine();
        QCOMPARE(lines(), QStringLiteral("102:G1=12/1"));
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("102"));
        qxtest::DialogScript script;
        script.Answer(mrNo).Answer(mrYes);
        f->DeleteLine();
        QCOMPARE(lines(), QStringLiteral("102:G1=12/1"));
        f->DeleteLine();
        QCOMPARE(lines(), QString());
        QCOMPARE(script.Texts(), (QStringList{kMsgGhabzAskDeleteLine, kMsgGhabzAskDeleteLine}));
    }

    // Closing: an empty note goes without a question and takes its temporary header; with
    // lines the question, No keeps the screen and stops a pending lock, Yes deletes; the
    // automatic lock closes it and keeps the temporary document.
    void closing()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        int temp = f->TmpGhabzID;
        {
            qxtest::DialogScript script;
            QVERIFY(f->close());
            QVERIFY(script.ShownDialogs().isEmpty());
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(temp)).toInt(), 0);
        open(Type_GhbazAnbar::Resid_Kala);
        temp = f->TmpGhabzID;
        type(QStringLiteral("G1#1"));
        {
            LockState().CanBeLock = true;
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrYes);
            QVERIFY(!f->close());
            QVERIFY(!LockState().CanBeLock);
            LockState().CanBeLock = true;
            QVERIFY(f->close());
            QCOMPARE(script.Texts(), (QStringList{kMsgGhabzAskClose, kMsgGhabzAskClose}));
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(temp)).toInt(), 0);
        open(Type_GhbazAnbar::Resid_Kala);
        temp = f->TmpGhabzID;
        type(QStringLiteral("G1#1"));
        LockState().AutoLock = true;
        QVERIFY(f->close());
        LockState().AutoLock = false;
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(temp)).toInt(), 1);
        // Kept for later: no window holds it any more.
        QVERIFY(value(QStringLiteral("SELECT TmpH_Session IS NULL FROM dbo.TmpHFactor WHERE Id = %1").arg(temp)).toBool());
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(temp));
        f.reset();
    }

    // The printed note: each template of ours prepares on an issued note, with the note's
    // number, party, goods and quantities; an unknown number prints nothing.
    void templates()
    {
        receive({QStringLiteral("G1#3"), QStringLiteral("G5#1.5")}, 70);
        open(Type_GhbazAnbar::Havaleh_Kala);
        type(QStringLiteral("G1#2"));
        f->cxTextEdit4->setText(QStringLiteral("71"));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("71")});
        for (const auto& [name, number] : {std::pair{"Resid_Kala_S.fr3", "70"}, {"Havaleh_Kala_S.fr3", "71"}}) {
            report::Report r;
            QVERIFY(r.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/") + QLatin1String(name)));
            r.SetConnection(&w->co());
            r.Params(QStringLiteral("Header")).ByName(u"NuGhabz").SetAsString(QString::fromLatin1(number));
            r.SetVariable(QStringLiteral("Basic"), 1);
            QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
            QStringList texts;
            for (const auto& p : r.Prepared().pages)
                for (const auto& i : p.items)
                    texts << i.text;
            const QString all = texts.join(u'|');
            QVERIFY2(all.contains(QStringLiteral("شماره : ") + QString::fromLatin1(number)), qPrintable(all));
            QVERIFY2(all.contains(QStringLiteral("پيچ")), qPrintable(all));
            QVERIFY(all.contains(account));
            if (QLatin1String(name).startsWith(u'R'))
                QVERIFY(all.contains(QStringLiteral("برنج")));
            else
                QVERIFY(!all.contains(QStringLiteral("برنج")));
        }
    }

    // The serial picker of a receipt's line proposes a warranty of a year from the
    // document's date, not from today.
    void serialWarrantyFromTheDocumentsDate()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        f->LineDialog = nullptr;  // the real line dialog
        f->EdTarikh->SetDate(QStringLiteral("1403/05/10"));
        QStringList warranty;
        qxtest::DialogScript script;
        script
            .Do([&](QDialog& dlg) {
                auto& l = dynamic_cast<TFSelectKalaToGhabz&>(dlg);
                l.CxQty->setText(QStringLiteral("1"));
                l.cxHeader2SectionClick();
                l.done(mrCancel);
            })
            .Do([&](QDialog& dlg) {
                auto& s = dynamic_cast<TFFactorSerial&>(dlg);
                warranty << s.EdBWar->Date() << s.EdEWar->Date();
                s.done(mrCancel);
            });
        type(QStringLiteral("G3"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.PendingAnswers(), 0);
        QCOMPARE(warranty, (QStringList{QStringLiteral("1403/05/10"), DateToFarsiStr(FarsiStrToDate(QStringLiteral("1403/05/10")).addDays(365))}));
    }

    // Issue and print: the template of the kind is previewed as the original with the new
    // note's lines; "issue and fax" prepares it for the fax dialog instead.
    void printAndFax()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        // A goods code of the longest form the groups make.
        const QString longCode = QStringLiteral("12-001-00000001");
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES ('%1', 'پيچ بلند', false, 'I') "
                            "ON CONFLICT DO NOTHING; INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '%1') ON CONFLICT DO NOTHING")
                 .arg(longCode));
        open(Type_GhbazAnbar::Resid_Kala);
        type(QStringLiteral("G5#2"));
        type(longCode + QStringLiteral("#1"));
        f->cxTextEdit4->setText(QStringLiteral("60"));
        QStringList texts, codesCut, quantities;
        {
            // The fonts as the program prints them (its start-up installs the mapper).
            report::SetFontMapper([](const QString& family) { return MapPrintFontFamily(family); });
            const auto unmap = qScopeGuard([] { report::SetFontMapper(nullptr); });
            qxtest::DialogScript s;
            s.Answer(mrOk).Do([&](QDialog& d) {
                for (const auto& pg : rep.Prepared().pages)
                    for (const auto& i : pg.items) {
                        texts << i.text;
                        if (i.name == u"MQty")
                            quantities << i.text;
                        // The whole code on one line of its cell, measured in the printed font.
                        if (i.name == u"MCode") {
                            QFont font(i.style.family);
                            font.setPointSizeF(i.style.pointSize);
                            font.setBold(i.style.bold);
                            QImage paper(1, 1, QImage::Format_RGB32);
                            paper.setDotsPerMeterX(int(72 / 0.0254));
                            paper.setDotsPerMeterY(int(72 / 0.0254));
                            const double mm = QFontMetricsF(font, &paper).horizontalAdvance(i.text) * 25.4 / 72;
                            if (mm > i.rect.width() - 2 * i.style.padding)
                                codesCut << i.text;
                        }
                    }
                // The printed page, to be looked at.
                if (!rep.Prepared().pages.isEmpty())
                    report::RenderPageImage(rep.Prepared().pages.first(), 96)
                        .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("receipt-page.png")));
                d.done(mrCancel);
            });
            // A plain click on the button with its fax menu issues and prints.
            QTest::mouseClick(f->B_SodorPrint, Qt::LeftButton);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
            QCOMPARE(s.PendingAnswers(), 0);
            QCOMPARE(s.ShownDialogs().first().text, kMsgGhabzIssued + QStringLiteral("60"));
        }
        const QString all = texts.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("شماره : 60")), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("رسيد کالا به انبار")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("برنج")));
        QVERIFY2(texts.contains(longCode), qPrintable(all));
        QCOMPARE(codesCut, QStringList());
        // Whole quantities print whole ("2", never "2.000", which reads as two thousand).
        QCOMPARE(quantities, (QStringList{"2", "1"}));

        const double before = stock(QStringLiteral("101"), QStringLiteral("G5")).toDouble();
        open(Type_GhbazAnbar::Havaleh_Kala);
        type(QStringLiteral("G5#1"));
        f->cxTextEdit4->setText(QStringLiteral("61"));
        QString faxClass;
        {
            qxtest::DialogScript s;
            s.Answer(mrOk).Do([&](QDialog& d) {
                faxClass = QString::fromLatin1(d.metaObject()->className());
                d.done(mrCancel);
            });
            f->A_SodorFax->trigger();
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
            QCOMPARE(s.PendingAnswers(), 0);
            QCOMPARE(s.ShownDialogs().first().text, kMsgGhabzIssued + QStringLiteral("61"));
        }
        QCOMPARE(faxClass, QStringLiteral("TFSendFax"));
        QCOMPARE(stock(QStringLiteral("101"), QStringLiteral("G5")).toDouble(), before - 1);
    }

    // The screen as a person sees it, with lines of two warehouses and a goods item not
    // found: saved as test-output/screen-GhabzAnbar.png; nothing of it lies outside.
    void looks()
    {
        open(Type_GhbazAnbar::Havaleh_Kala);
        f->resize(1000, 560);
        type(QStringLiteral("G1#3"));
        type(QStringLiteral("G5#2.5"));
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("102"));
        type(QStringLiteral("G2#1"));
        type(QStringLiteral("99999#1"));
        f->cxTextEdit5->setText(QStringLiteral("رضا احمدی"));
        f->cxTextEdit2->setText(QStringLiteral("ارسال به نمایندگی"));
        QTest::qWait(50);
        QVERIFY(f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-GhabzAnbar.png"))));
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(f.get()))
                QVERIFY2(f->rect().contains(QRect(b->mapTo(f.get(), QPoint(0, 0)), b->size())), qPrintable(b->text()));
    }

    // The procedure checks the user's right of its kind.
    void rights()
    {
        auto c = w->UserSession(QStringLiteral("5002"), {QStringLiteral("110101")});
        const int temp = c->ExecScalar(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        c->ExecSQL(QStringLiteral("SELECT dbo.N_TmpBill_Record(%1, '101', 'G1', K_Qty => 1)").arg(temp));
        bool refused = false;
        try {
            c->ExecScalar(QStringLiteral("SELECT dbo.Sodore_GhabzKala(90, %1, NULL, NULL, NULL, true)").arg(temp));
        } catch (const db::Error& e) {
            refused = e.SqlState() == u"42501";
        }
        QVERIFY(refused);
        c->ExecSQL(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = localtimestamp(0) WHERE Id = %1").arg(temp));
        QCOMPARE(c->ExecScalar(QStringLiteral("SELECT dbo.Sodore_GhabzKala(90, %1, NULL, NULL, NULL, false)").arg(temp)).toInt(), 1);
    }

    // The warehouse box: the only allowed warehouse is chosen and kept; among several, the
    // default one (Def_A_Code) once the screen is shown. Last, as it issues a note.
    void warehouseChoice()
    {
        const auto restrict = [](const QString& v) {
            FDM1->TAnbarID.Close();
            FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(v);
            FDM1->TAnbarID.Open();
        };
        struct Restore {
            std::function<void()> fn;
            ~Restore() { fn(); }
        } restore{[&] {
            restrict(QStringLiteral("ALL"));
            SetCompanyOption(&TCompanyOptions::Def_A_Code, {});
        }};
        // One warehouse allowed: it is chosen and stays after the issue.
        restrict(QStringLiteral("102"));
        f.reset();
        f = std::make_unique<TFGhabzAnbar>(nullptr, TGhabzAnbarOpen{Type_GhbazAnbar::Resid_Kala});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("102"));
        f->LineDialog = [](TLineDraft& d) {
            d.qty = Quantity(1);
            return true;
        };
        type(QStringLiteral("G1#1"));
        f->cxTextEdit4->setText(QStringLiteral("80"));
        QCOMPARE(issue(), QStringList{kMsgGhabzIssued + QStringLiteral("80")});
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("102"));
        // Several allowed: none until the default warehouse is given.
        restrict(QStringLiteral("ALL"));
        f.reset();
        f = std::make_unique<TFGhabzAnbar>(nullptr, TGhabzAnbarOpen{Type_GhbazAnbar::Havaleh_Kala});
        QVERIFY(!f->cxLookupAnbar->HasChoice());
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        f->show();
        QTRY_COMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
    }

    // The window's keys in whichever box has the focus, before the box's own use of them;
    // the date told when the focus leaves it wrong or empty. (A message answered here
    // leaves no window active, so the note's window is made active again after each.)
    void keysAndDate()
    {
        open(Type_GhbazAnbar::Resid_Kala);
        const auto activate = [this] {
            QApplication::setActiveWindow(f.get());
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
        };
        type(QStringLiteral("G1#1"));
        const QString kept = lines();
        QVERIFY(!kept.isEmpty());
        int edits = 0;
        f->LineDialog = [&](TLineDraft&) {
            ++edits;
            return false;
        };
        // F4 in the warehouse box edits the line instead of dropping the list down.
        f->cxLookupAnbar->setFocus();
        QTest::keyClick(f->cxLookupAnbar, Qt::Key_F4);
        QTest::keyClick(f->cxGrid1, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(edits, 2);
        QVERIFY(!f->cxLookupAnbar->view()->isVisible());
        {
            qxtest::DialogScript script;
            script.Answer(mrNo).Reject();
            f->cxTextEdit1->setFocus();
            QTest::keyClick(f->cxTextEdit1, Qt::Key_F3);
            activate();
            f->cxTextEdit2->setFocus();
            QTest::keyClick(f->cxTextEdit2, Qt::Key_F2);
            QCOMPARE(script.Texts().first(), kMsgGhabzAskDeleteLine);
            QCOMPARE(script.ShownDialogs().size(), 2);
            QCOMPARE(script.ShownDialogs().last().className, QStringLiteral("TFSearchKala"));
        }
        QCOMPARE(lines(), kept);
        activate();
        const int before = picked;
        f->EdTarikh->setFocus();
        QTest::keyClick(f->EdTarikh, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(picked, before + 1);
        f->cxTextEdit4->setFocus();
        QTest::keyClick(f->cxTextEdit4, Qt::Key_F6);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxTextEdit2));
        QTest::keyClick(f->cxTextEdit2, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxLookupAnbar));
        f->cxLookupAnbar->hidePopup();
        // The date: wrong, then empty, each told and the box focused again; mended, quiet.
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrOk);
            for (const QString& typed : {QStringLiteral("1403/13/40"), QString()}) {
                activate();
                f->EdTarikh->setFocus();
                f->EdTarikh->setText(typed);
                f->cxTextEdit4->setFocus();
                QTRY_COMPARE(script.ShownDialogs().size(), typed.isEmpty() ? 2 : 1);
                QTRY_COMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdTarikh));
            }
            QCOMPARE(script.Texts(), (QStringList{kMsgGhabzBadDate, kMsgGhabzBadDate}));
            activate();
            f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
            f->EdTarikh->setFocus();
            f->cxTextEdit4->setFocus();
            QTest::qWait(20);
            QCOMPARE(script.Texts().size(), 2);
        }
        // Esc in the date box asks before leaving the lines; Ctrl+S in the description issues.
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            f->EdTarikh->setFocus();
            QTest::keyClick(f->EdTarikh, Qt::Key_Escape);
            QCOMPARE(script.Texts(), QStringList{kMsgGhabzAskClose});
            QVERIFY(f->isVisible());
        }
        activate();
        const QString n = f->cxTextEdit4->text();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->cxTextEdit2->setFocus();
        QTest::keyClick(f->cxTextEdit2, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgGhabzIssued + n});
        QVERIFY(lines().isEmpty());
    }
};

QX_TEST_CLASS(TstGhabzAnbar)
#include "tst_ghabz_anbar.moc"
