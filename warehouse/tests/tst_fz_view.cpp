// The consumption documents' viewer driven by its keys and clicks: a number found only in
// its own kind, browsing that skips number 0, the note written by its button, the date
// change (refused in a closed year and where stock would go short, done otherwise with the
// dispatch note moved and the voucher's date kept), voiding with its question and a final
// voucher refused before the call, and the correction: refused in a closed year and with a
// final voucher, a line changed beyond the stock refused with -12 (the copy gone when the
// screen closes), a valid change saved with the link and voucher kept.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "warehouse/documents/UEditFz.h"
#include "warehouse/documents/UFzKinds.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/tests/StockTests.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstFzView : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFEditFz> f;
    std::unique_ptr<qxtest::Kept<QDateTime>> yearBegin, yearEnd;
    std::unique_ptr<qxtest::Kept<bool>> yearActive;
    std::unique_ptr<qxtest::Kept<quint8>> flags;
    Quantity nextQty = Quantity(1);

    QString value(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void open(Type_EditFz kind = Type_EditFz::Ed_Fz_Masraf)
    {
        f.reset();
        f = std::make_unique<TFEditFz>(nullptr, TFzViewOpen{.Edit_Fz_Kind = kind});
        f->show();
    }
    void enter(const QString& number)
    {
        f->EdFzNu->setFocus();
        f->EdFzNu->setText(number);
        QTest::keyClick(f->EdFzNu, Qt::Key_Return);
    }
    // Issues a document of the kind (1, 2) numbered nu: P from warehouse 101 (qty) and 102 (1).
    void issue(int kind, int nu, int qty)
    {
        const int t = w->co().ExecScalar(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Note) "
                                                        "VALUES ('2024-05-01', 'یادداشت') RETURNING Id"))
                          .toInt();
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES "
                                       "(%1, '101', 'P', %2, 1), (%1, '102', 'P', 1, 1)")
                            .arg(t)
                            .arg(qty));
        const char* proc = kind == 1 ? "Sodore_Fz_Masraf" : "Sodore_Fz_Zayeat";
        QVERIFY(w->co().ExecScalar(QStringLiteral("SELECT return_value FROM dbo.%1(NULL, '11', %2, %3)")
                                       .arg(QLatin1String(proc))
                                       .arg(t)
                                       .arg(nu))
                    .toInt()
                > 0);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("fzview"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Fz_Masraf", "F_Fz_Zayeat", "FGM_FMasraf_ChangeDate", "DeSodereSanad"});
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار اصلی', true), ('102', 'انبار دوم', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES ('P', 'پیچ', true, 'I');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P'), ('102', 'P');
            INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('11', 'تولید');
            INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-01');
            INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price)
                SELECT max(Id), a, 'P', 10, p FROM dbo.TmpHFactor, (VALUES ('101', 1000), ('102', 1300)) v (a, p)
                GROUP BY a, p;
            SELECT dbo._StockIssue(max(Id), 0::smallint, 5::smallint, 500, 'V', 'KH',
                '{"count_M":-1,"count_C":-1,"count_E":-1,"count_S":-1,"serial_known":-1,"serial_out":-1,"short_K":-1,
                  "short_M":-1,"short_C":-1,"short_E":-1,"short_S":-1,"no_inventory":-1}'::jsonb) FROM dbo.TmpHFactor;)"));
        yearBegin = std::make_unique<qxtest::Kept<QDateTime>>(YearBeginDate);
        yearEnd = std::make_unique<qxtest::Kept<QDateTime>>(YearEndDate);
        yearActive = std::make_unique<qxtest::Kept<bool>>(FDM0->ThisYearIsActive);
        YearBeginDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2025, 3, 20), QTime(23, 59));
        FDM0->ThisYearIsActive = true;
        flags = std::make_unique<qxtest::Kept<quint8>>(GroupWorkFlags);
        GroupWorkFlags = 0;
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        FDM1->BuildGoodsLookupSql();
        TFEditFz::LineDialog() = [this](TFEditFz&, TLineDraft& d) {
            d.qty = nextQty;
            return true;
        };
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        // A document numbered 0, as older data may hold (the issue numbers from 1).
        issue(1, 14, 1);
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.H_FZ SET NuFZ = 0 WHERE NuFZ = 14"));
        issue(1, 15, 2);
        issue(2, 16, 1);
        issue(1, 17, 3);
    }
    void cleanupTestCase()
    {
        f.reset();
        TFEditFz::LineDialog() = nullptr;
        flags.reset();
        sys::Clock::SetReal();
        yearActive.reset();
        yearBegin.reset();
        yearEnd.reset();
        w.reset();
    }

    // Number 15 is a consumption document: the waste viewer does not know it.
    void kindsApart()
    {
        open(Type_EditFz::Ed_Fz_Zayeat);
        qxtest::DialogScript s;
        enter(QStringLiteral("15"));
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("فاکتور ضايعاتي ") + kMsgFzNotRegistered});
        QCOMPARE(f->FID, 0);
        enter(QStringLiteral("16"));
        QCOMPARE(f->FID, 16);
        QCOMPARE(f->Lb_SanadNu->text().toInt() > 0, true);
    }

    // Loading shows the header and the lines; browsing skips 0 and stays inside the kind.
    void loadAndBrowse()
    {
        open();
        enter(QStringLiteral("15"));
        QCOMPARE(f->FID, 15);
        QCOMPARE(f->MsLines.RecordCount(), 2);
        QCOMPARE(f->Lb_Tarikh->text(), QStringLiteral("1403/02/12"));
        QCOMPARE(f->Lb_GhabzNu->text(), value(QStringLiteral("SELECT Nu_Havaleh FROM dbo.H_FZ WHERE NuFZ = 15")));
        QCOMPARE(f->EdNote->text(), QStringLiteral("یادداشت"));
        QVERIFY(f->BtnEbtal->isEnabled());
        QVERIFY(f->BtnPrint->isEnabled());
        QVERIFY(f->BtnDate->isVisible());
        f->EdFzNu->clear();
        QTest::mouseClick(f->NavBar[2], Qt::LeftButton);   // "بعدي" from nothing: the second
        QCOMPARE(f->FID, 17);
        QTest::mouseClick(f->NavBar[0], Qt::LeftButton);   // "اولين": 15, not 0
        QCOMPARE(f->FID, 15);
        f->TvKala->setFocus();
        QTest::keyClick(f.get(), Qt::Key_End);
        QCOMPARE(f->FID, 17);
        QTest::keyClick(f.get(), Qt::Key_PageDown);
        QCOMPARE(f->FID, 15);
        enter(QStringLiteral("0"));                         // with DeSodereSanad
        QCOMPARE(f->FID, 0);
        QCOMPARE(f->MsLines.RecordCount(), 2);
        // Typing a number disables what acts on the document.
        QTest::keyClick(f->EdFzNu, Qt::Key_1);
        QVERIFY(!f->BtnEbtal->isEnabled());
        QVERIFY(!f->BtnPrint->isEnabled());
    }

    // The note: the first press opens the box, the second writes it.
    void note()
    {
        open();
        enter(QStringLiteral("17"));
        QVERIFY(!f->EdNote->isEnabled());
        QTest::mouseClick(f->BtnNote, Qt::LeftButton);
        QVERIFY(f->EdNote->isEnabled());
        f->EdNote->setText(QStringLiteral("یادداشت تازه"));
        QTest::mouseClick(f->BtnNote, Qt::LeftButton);
        QVERIFY(!f->EdNote->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT Note FROM dbo.H_FZ WHERE NuFZ = 17")), QStringLiteral("یادداشت تازه"));
    }

    // The date change: refused in a closed year, refused where stock would go short, asked
    // again three days ahead, done with the dispatch note moved and the voucher kept.
    void changeDate()
    {
        open();
        enter(QStringLiteral("17"));
        const QString voucherDate = value(QStringLiteral(
            "SELECT v.User_Date::text FROM dbo.HeadS v JOIN dbo.H_FZ f ON f.S_A_Num = v.A_Num WHERE f.NuFZ = 17"));
        FDM0->ThisYearIsActive = false;
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnDate, Qt::LeftButton);
            QCOMPARE(s.Texts(), QStringList{kMsgFzYearClosed});
        }
        FDM0->ThisYearIsActive = true;
        {
            // Before the purchase of 2024-04-01 the stock is not there.
            qxtest::DialogScript s;
            s.Answer(mrYes);
            s.Input(QStringLiteral("1403/01/05"));
            QTest::mouseClick(f->BtnDate, Qt::LeftButton);
            QCOMPARE(s.Texts().last(), kMsgFzShortStock);
            QCOMPARE(value(QStringLiteral("SELECT FZ_Date::date::text FROM dbo.H_FZ WHERE NuFZ = 17")), QStringLiteral("2024-05-01"));
        }
        {
            // Three days ahead: asked; No ends.
            qxtest::DialogScript s;
            s.Answer(mrYes);
            s.Input(QStringLiteral("1403/02/24"));
            s.Answer(mrNo);
            QTest::mouseClick(f->BtnDate, Qt::LeftButton);
            QCOMPARE(s.Texts().last(), kMsgIssueFutureDate);
            QCOMPARE(value(QStringLiteral("SELECT FZ_Date::date::text FROM dbo.H_FZ WHERE NuFZ = 17")), QStringLiteral("2024-05-01"));
        }
        qxtest::DialogScript s;
        s.Answer(mrYes);
        s.Input(QStringLiteral("1403/02/15"));
        QTest::mouseClick(f->BtnDate, Qt::LeftButton);
        QCOMPARE(s.Texts().last(), QStringLiteral("اصلاح تاريخ فاکتور بدرستي انجام شد."));
        QCOMPARE(f->Lb_Tarikh->text(), QStringLiteral("1403/02/15"));
        QCOMPARE(value(QStringLiteral("SELECT concat(f.FZ_Date::date, ' ', g.GH_Date::date) FROM dbo.H_FZ f "
                                      "JOIN dbo.H_Ghabz g ON g.Id_Ghabz = f.Id_Ghabz WHERE f.NuFZ = 17")),
                 QStringLiteral("2024-05-04 2024-05-04"));
        QCOMPARE(value(QStringLiteral(
                     "SELECT v.User_Date::text FROM dbo.HeadS v JOIN dbo.H_FZ f ON f.S_A_Num = v.A_Num WHERE f.NuFZ = 17")),
                 voucherDate);
    }

    // The branch edition shows and prints but neither corrects nor voids.
    void branchEdition()
    {
        qxtest::Kept<QString> exe{&TInstallation::AppExeName};
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("branch"));
        open();
        enter(QStringLiteral("17"));
        QVERIFY(f->BtnPrint->isEnabled());
        QVERIFY(!f->BtnEslah->isEnabled() && !f->BtnEbtal->isEnabled());
    }

    // Without the kind's date switch: the operation refusal.
    void changeDateRight()
    {
        open(Type_EditFz::Ed_Fz_Zayeat);
        enter(QStringLiteral("16"));
        qxtest::DialogScript s;
        QTest::mouseClick(f->BtnDate, Qt::LeftButton);
        QCOMPARE(s.Texts(), QStringList{kMsgFzNoRight});
    }

    // The three prints render (the document, its voucher, its dispatch note), each on a plain
    // click; a double-click on the voucher number opens the voucher review.
    void printsAndVoucher()
    {
        open();
        enter(QStringLiteral("17"));
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(f->BtnPrint), static_cast<QAbstractButton*>(f->BtnPrintSanad),
                                   static_cast<QAbstractButton*>(f->BtnPrintGhabz)}) {
            QStringList unexpected;
            const QString all =
                stocktests::PreviewTexts([&] { QTest::mouseClick(b, Qt::LeftButton); }, 0, nullptr, &unexpected).join(u'|');
            QVERIFY2(unexpected.isEmpty(), qPrintable(b->objectName() + unexpected.join(u'|')));
            QVERIFY2(b == f->BtnPrintSanad ? all.contains(f->Lb_SanadNu->text()) : all.contains(QStringLiteral("پیچ")),
                     qPrintable(b->objectName() + u' ' + all));
        }
        qxtest::DialogScript s;
        s.Reject();
        QTest::mouseDClick(f->Lb_SanadNu, Qt::LeftButton);
        QCOMPARE(s.ShownDialogs().size(), 1);
        QCOMPARE(s.ShownDialogs().first().className, QStringLiteral("TFReviewActionSanad"));
    }

    // Voiding: No keeps it; a final voucher refuses after the question; Yes voids and closes.
    void voiding()
    {
        open();
        enter(QStringLiteral("15"));
        {
            qxtest::DialogScript s;
            s.Answer(mrNo);
            f->TvKala->setFocus();
            QTest::keyClick(f.get(), Qt::Key_Delete);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("آيا مطمئن به ابطال فاکتور هزينه هستيد؟")});
        }
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            QTest::mouseClick(f->BtnEbtal, Qt::LeftButton);
            QCOMPARE(s.Texts().last(), kMsgFzVoucherFinal);
        }
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        const QString ghabz = value(QStringLiteral("SELECT Id_Ghabz FROM dbo.H_FZ WHERE NuFZ = 15"));
        qxtest::DialogScript s;
        s.Answer(mrYes);
        QTest::mouseClick(f->BtnEbtal, Qt::LeftButton);
        QCOMPARE(s.Texts().last(), QStringLiteral("فاکتور مورد نظر به درستي حذف شد"));
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('/', (SELECT count(*) FROM dbo.H_FZ WHERE NuFZ = 15), "
                                      "(SELECT count(*) FROM dbo.H_Ghabz WHERE Id_Ghabz = %1), "
                                      "(SELECT count(*) FROM dbo.Stock_Move WHERE Id_Ghabz = %1))")
                           .arg(ghabz)),
                 QStringLiteral("0/0/0"));
        QVERIFY(!f->isVisible());
    }

    // A closed year and a final voucher refuse the correction before anything is made; the
    // account cannot be changed by a group without the switch.
    void correctionRefusals()
    {
        open();
        enter(QStringLiteral("17"));
        FDM0->ThisYearIsActive = false;
        {
            qxtest::DialogScript s;
            f->TvKala->setFocus();
            QTest::keyClick(f.get(), Qt::Key_Insert);
            QCOMPARE(s.Texts(), QStringList{kMsgFzYearClosed});
        }
        FDM0->ThisYearIsActive = true;
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnEslah, Qt::LeftButton);
            QCOMPARE(s.Texts(), QStringList{kMsgFzVoucherFinal});
        }
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        QVERIFY(!f->Correcting());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE NuFactor = 17")), QStringLiteral("0"));
        qxtest::DialogScript s;
        QTest::mouseDClick(f->Ed_Hesab, Qt::LeftButton);
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("شما دسترسي تغيير طرف هزينه را نداريد.")});
    }

    // A line changed beyond the stock: -12, the list offered (No), the screen stays in the
    // correction; closing it leaves no temporary copy and the document as it was.
    void correctionShort()
    {
        open();
        enter(QStringLiteral("17"));
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnEslah, Qt::LeftButton);
            QCOMPARE(s.Texts().size(), 1);   // "هماکنون شما ميتوانيد محتويات ..."
        }
        QVERIFY(f->Correcting());
        const int tmp = f->TmpFzID;
        QCOMPARE(f->MsLines.RecordCount(), 2);
        QVERIFY(!f->BtnSave->isEnabled());
        // The search box: no quick add, and a miss is told, the goods choice not opened.
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        for (const QString& miss : {QStringLiteral("99999"), QStringLiteral("P#2")}) {
            qxtest::DialogScript s;
            f->EdSearchKala->setText(miss);
            QTest::keyClick(f->EdSearchKala, Qt::Key_Return);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("كالاي مورد نظر يافت نشد")});
            QCOMPARE(f->EdSearchKala->selectedText(), miss);
        }
        QCOMPARE(f->MsLines.RecordCount(), 2);
        QVERIFY(!f->BtnSave->isEnabled());
        f->TvKala->setFocus();
        f->MsLines.First();
        nextQty = Quantity(50);
        QTest::keyClick(f.get(), Qt::Key_F4);
        QVERIFY(f->BtnSave->isEnabled());
        {
            qxtest::DialogScript s;
            s.Accept().Answer(mrNo);
            QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(s.Texts(), (QStringList{kMsgFzShortStock, QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟")}));
        }
        QVERIFY(f->Correcting());
        QCOMPARE(value(QStringLiteral("SELECT string_agg(K_Qty1::numeric(19,0)::text, ',' ORDER BY RowID) FROM dbo.D_FZ d "
                                      "JOIN dbo.H_FZ h USING (Id_FZ) WHERE h.NuFZ = 17")),
                 QStringLiteral("3,1"));
        {
            qxtest::DialogScript s;
            s.Answer(mrNo);
            f->CloseScreen();
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟")});
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
    }

    // A valid change saved: the message with the voucher, the link and the voucher kept, the
    // lines and articles replaced, the screen closed and the copy spent.
    void correctionSaved()
    {
        const QString before = value(QStringLiteral("SELECT concat_ws(':', IdLinkNumber, S_A_Num) FROM dbo.H_FZ WHERE NuFZ = 17"));
        open();
        enter(QStringLiteral("17"));
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnEslah, Qt::LeftButton);
            QCOMPARE(s.Texts().size(), 1);   // "هماکنون شما ميتوانيد محتويات ..."
        }
        const int tmp = f->TmpFzID;
        f->TvKala->setFocus();
        f->MsLines.First();
        nextQty = Quantity(4);
        QTest::keyClick(f.get(), Qt::Key_F4);
        const QString voucher = f->Lb_SanadNu->text();
        qxtest::DialogScript s;
        QTest::mouseClick(f->BtnSave, Qt::LeftButton);
        QCOMPARE(s.Texts().last(), QStringLiteral("فاکتور مورد نظر اصلاح شد\rشماره سند  = %1\rشماره قبض انبار  =  %2")
                                       .arg(voucher, value(QStringLiteral("SELECT Nu_Havaleh FROM dbo.H_FZ WHERE NuFZ = 17"))));
        QCOMPARE(value(QStringLiteral("SELECT concat_ws(':', IdLinkNumber, S_A_Num) FROM dbo.H_FZ WHERE NuFZ = 17")), before);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(concat(K_Qty1::numeric(19,0), '@', Price_Vahed::numeric(19,0)), ',' "
                                      "ORDER BY RowID) FROM dbo.D_FZ d JOIN dbo.H_FZ h USING (Id_FZ) WHERE h.NuFZ = 17")),
                 QStringLiteral("4@1150,1@1150"));
        QCOMPARE(value(QStringLiteral("SELECT sum(s.Bedeh)::numeric(19,0)::text FROM dbo.Sanad s JOIN dbo.H_FZ h "
                                      "ON h.IdLinkNumber = s.Act_Code WHERE h.NuFZ = 17")),
                 QStringLiteral("5750"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
        QVERIFY(!f->isVisible());
    }

    // The viewer, and the viewer correcting, as pictures for the eye; nothing lies outside the
    // window; closing leaves no temporary copy.
    void picture()
    {
        open();
        f->resize(1100, 600);
        enter(QStringLiteral("17"));
        QTest::qWait(50);
        qxtest::SaveScreenshot(*f, QStringLiteral("screen-FEditFz"));
        for (QWidget* c : f->findChildren<QWidget*>())
            if (c->isVisible() && c->parentWidget() == f.get())
                QVERIFY2(f->rect().contains(c->geometry()), qPrintable(c->objectName()));
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnEslah, Qt::LeftButton);
        }
        QTest::qWait(50);
        qxtest::SaveScreenshot(*f, QStringLiteral("screen-FEditFz-correction"));
        const int tmp = f->TmpFzID;
        f->CloseScreen();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
    }

    // Voiding while correcting a changed copy: the void's question and its message only (no
    // offer to save corrections of a document that is gone); the screen closes, the copy
    // goes with it.
    void voidingWhileCorrecting()
    {
        issue(1, 18, 2);
        open();
        enter(QStringLiteral("18"));
        {
            qxtest::DialogScript s;
            QTest::mouseClick(f->BtnEslah, Qt::LeftButton);
            QCOMPARE(s.Texts().size(), 1);   // "هماکنون شما ميتوانيد محتويات ..."
        }
        const int tmp = f->TmpFzID;
        QVERIFY(tmp > 0);
        f->TvKala->setFocus();
        f->MsLines.First();
        nextQty = Quantity(1);
        QTest::keyClick(f.get(), Qt::Key_F4);
        QVERIFY(f->BtnSave->isEnabled());
        qxtest::DialogScript s;
        s.Answer(mrYes).Answer(mrOk).Answer(mrNo);
        QTest::mouseClick(f->BtnEbtal, Qt::LeftButton);
        QCOMPARE(s.Texts(), (QStringList{QStringLiteral("آيا مطمئن به ابطال فاکتور هزينه هستيد؟"),
                                         QStringLiteral("فاکتور مورد نظر به درستي حذف شد")}));
        QVERIFY(!f->isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FZ WHERE NuFZ = 18 AND Fz_Kind = 1")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), QStringLiteral("0"));
    }
};

QX_TEST_CLASS(TstFzView)
#include "tst_fz_view.moc"
