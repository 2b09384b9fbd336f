// The issued receipt editor as a clerk uses it: a number typed and Enter shows the voucher
// with its counter-party (a party, a plain account), sums and lines; a number typed and not
// confirmed leaves the earlier voucher shown with its commands off; the navigation keys;
// a number below 1 refused without the right to view such numbers; "اصلاح" makes the copy,
// F3 removes a line, the cash dialog's line comes in through the parent interface, Ctrl+S
// corrects the voucher under the same link; "ابطال" cancels with its activity row; closing
// while editing drops the copy and leaves the voucher as it was; the openings registered
// so that the voucher window's drill-down and the main window's actions reach the form.

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "platform/report/Report.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UAccess.h"
#include "core/USession.h"
#include "core/UTarafHesab.h"
#include "core/UYearRule.h"
#include "ledger/UArticleSource.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "treasury/tests/CashLineScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UEditResidVajh.h"
#include "treasury/UPurchasep.h"
#include "treasury/UVajhNaghd.h"

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <memory>

namespace {

const QString kParty = QStringLiteral("1002000100001");
const QString kPlain = QStringLiteral("1002000100003");

} // namespace

class TstEditResidVajh : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFEditResidVajh> f;
    QString box;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // A cash receipt of `price` from `party` into the cash box, issued as `number`.
    void receipt(int number, const QString& party, int price)
    {
        const int doc = text(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")).toInt();
        exec(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', V_Price => %2, V_Date => '2024-05-01', "
                            "Se_Acc => '%3', Dt_Acc => '%4'); UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%3', "
                            "Tarikh_Vajh = '2024-05-01' WHERE Id_Vajh = %1")
                 .arg(doc)
                 .arg(price)
                 .arg(party, box));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Daryaftee(%1, %2, 0)").arg(doc).arg(number)),
                 QStringLiteral("1"));
    }
    void open()
    {
        f.reset();
        f = std::make_unique<TFEditResidVajh>(nullptr, TEditResidVajhOpen{Type_EditResidVajh::E_R_DV});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }
    // Types the number into the box and, when asked, presses Enter; the texts shown.
    QStringList type(const QString& number, bool enter, const QList<int>& answers = {})
    {
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, number);
        if (enter)
            QTest::keyClick(f->Edit1, Qt::Key_Return);
        QApplication::processEvents();
        return script.Texts();
    }
    QStringList click(QWidget* target, const QList<int>& answers, Qt::Key key = Qt::Key_unknown)
    {
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        if (key != Qt::Key_unknown)
            QTest::keyClick(f.get(), key);
        else
            QTest::mouseClick(target, Qt::LeftButton);
        QApplication::processEvents();
        [&] { QCOMPARE(script.PendingAnswers(), 0); }();
        return script.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editresid"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        FDM0->ThisYearIsActive = true;
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('1002000100003', 'حساب متفرقه') "
            "ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, Tel, Addr, G_Credit) VALUES ('00001', 'آرش', '021-555', 'تهران', 5000000); "
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', '1002000100001', '10020001'); "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003';"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق يک')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        receipt(1, kParty, 1000000);
        receipt(2, kPlain, 250000);
        receipt(5, kParty, 70000);
    }
    void cleanupTestCase()
    {
        f.reset();
        w.reset();
    }

    // Shown by its number: the party's name, phone, address, account and credit, the sums,
    // the accounting voucher, the cash line; a plain account shows its own name; a number
    // typed and not confirmed keeps the earlier voucher with its commands off; the keys
    // move through the numbers; a number below 1 is refused.
    void viewAndNavigate()
    {
        open();
        type(QStringLiteral("1"), true);
        QCOMPARE(f->FID, 1);
        QCOMPARE(f->Label12->text(), QStringLiteral("آرش"));
        QCOMPARE(f->Label19->text(), QStringLiteral("021-555"));
        QCOMPARE(f->Label14->text(), QStringLiteral("تهران"));
        QCOMPARE(f->Label27->text(), kParty);
        QCOMPARE(f->Label32->text(), QStringLiteral("5,000,000"));
        QCOMPARE(f->LSumNaghd->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->Ed_TotPrice->text(), QStringLiteral("1,000,000"));
        QCOMPARE(f->Label9->text(), QStringLiteral("1403/02/12"));
        QCOMPARE(f->Label23->text(), text(QStringLiteral("SELECT h.M_Num FROM dbo.HeadS h JOIN dbo.H_Vajh v ON v.S_A_Num = h.A_Num "
                                                         "WHERE v.Nu_Vajh = 1")));
        QCOMPARE(f->MsLines.RecordCount(), 1);
        QVERIFY(f->BtnCancel->isEnabled() && f->BtnEdit->isEnabled());
        qxtest::SaveScreenshot(*f, QStringLiteral("edit_resid_vajh"));
        type(QStringLiteral("2"), false);
        QCOMPARE(f->Label12->text(), QStringLiteral("آرش"));
        QVERIFY(!f->BtnCancel->isEnabled() && !f->BtnEdit->isEnabled() && !f->BtnSave->isEnabled());
        QTest::keyClick(f.get(), Qt::Key_End);
        QCOMPARE(f->FID, 5);
        QTest::keyClick(f.get(), Qt::Key_PageUp);
        QCOMPARE(f->FID, 2);
        QCOMPARE(f->Label12->text(), QStringLiteral("حساب متفرقه"));
        QCOMPARE(f->Label19->text(), QString());
        QTest::keyClick(f.get(), Qt::Key_Home);
        QCOMPARE(f->FID, 1);
        QTest::keyClick(f.get(), Qt::Key_PageDown);
        QCOMPARE(f->FID, 2);
        QCOMPARE(type(QStringLiteral("0"), true, {mrOk}), QStringList{kMsgEditVajhBelowZero});
        QCOMPARE(type(QStringLiteral("9"), true, {mrOk}), QStringList{kMsgEditVajhNoReceipt});
    }

    // A correction: the copy made by "اصلاح", its cash line removed by F3 and a new one
    // stored by the cash dialog's parent interface, Ctrl+S: the same link, the new amount,
    // the articles rewritten, the copy gone, the activity row; the form closes.
    void correct()
    {
        open();
        type(QStringLiteral("1"), true);
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_Vajh WHERE Nu_Vajh = 1"));
        QCOMPARE(click(f->BtnEdit, {mrOk}), QStringList{kMsgEditVajhEditNow});
        QVERIFY(f->TmpEditVajhNumber > 0);
        QCOMPARE(f->Label4->text(), QString::number(f->TmpEditVajhNumber));
        QVERIFY(f->Edit1->isReadOnly() && f->LineBar->isEnabled() && !f->BtnSave->isEnabled());
        click(nullptr, {mrYes}, Qt::Key_F3);
        QCOMPARE(f->LSumNaghd->text(), QStringLiteral("0"));
        QCOMPARE(click(f->BtnSave, {mrOk}), QStringList{kMsgEditVajhNothing});
        QVERIFY(f->SaveNewVajhNaghd(TCashLine{.account = box, .date = QDateTime(QDate(2024, 5, 1), QTime(0, 0)),
                                              .price = Currency(1200000), .description = QStringLiteral("بابت")}));
        QCOMPARE(f->LSumNaghd->text(), QStringLiteral("1,200,000"));
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY(script.Texts().first().startsWith(QStringLiteral("رسيد وجه مورد نظر اصلاح شد")));
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT IdLinkNumber || '/' || Tot_Vajh::numeric(19,0) FROM dbo.H_Vajh WHERE Nu_Vajh = 1")),
                 link + QStringLiteral("/1200000"));
        QCOMPARE(text(QStringLiteral("SELECT sum(BEDEH)::numeric(19,0) FROM dbo.Sanad WHERE Act_Code = %1").arg(link)),
                 QStringLiteral("1200000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity u WHERE to_jsonb(u)::text LIKE '%دريافت وجه%' "
                                     "AND to_jsonb(u)->>'ac_kind' = '2'")),
                 QStringLiteral("1"));
    }

    // A payment corrected by keys: its number and Enter show it, Insert makes the copy, F2
    // the cash dialog in its edit mode (F2 the cash box, the amount typed and saved), Ctrl+S
    // corrects the payment under its link with both lines.
    void paymentByKeys()
    {
        const int doc = text(QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()")).toInt();
        exec(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', V_Price => 40000, V_Date => '2024-05-01', "
                            "Se_Acc => '%2', Dt_Acc => '%3'); UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%3', "
                            "Tarikh_Vajh = '2024-05-01' WHERE Id_Vajh = %1")
                 .arg(doc)
                 .arg(box, kParty));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Pardakhtee(%1, 7, 0)").arg(doc)), QStringLiteral("1"));
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_Vajh WHERE Nu_Vajh = 7 AND Type_Vajh = 1"));
        qxtest::KeptSession kept;
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        f.reset();
        f = std::make_unique<TFEditResidVajh>(nullptr, TEditResidVajhOpen{Type_EditResidVajh::E_R_PV});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(f->windowTitle(), QStringLiteral("اصلاح رسيد پرداخت وجه"));
        type(QStringLiteral("7"), true);
        QCOMPARE(f->FID, 7);
        QCOMPARE(f->LSumNaghd->text(), QStringLiteral("40,000"));
        QCOMPARE(click(nullptr, {mrOk}, Qt::Key_Insert), QStringList{kMsgEditVajhEditNow});
        QVERIFY(f->TmpEditVajhNumber > 0);
        qxtest::DialogScript script;
        script.Do(qxtest::TypeCashLine(QStringLiteral("15000"), true));
        QApplication::setActiveWindow(f.get());
        QTest::keyClick(f.get(), Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(f->MsLines.RecordCount(), 2);
        QCOMPARE(f->Ed_TotPrice->text(), QStringLiteral("55,000"));
        QVERIFY(f->BtnSave->isEnabled());
        {
            qxtest::DialogScript save;
            save.Answer(mrOk);
            QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            QVERIFY2(save.LastText().startsWith(QStringLiteral("رسيد وجه مورد نظر اصلاح شد")), qPrintable(save.Texts().join(u'|')));
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT IdLinkNumber || '/' || Tot_Vajh::numeric(19,0) || '/' || "
                                     "(SELECT count(*) FROM dbo.D_Vajh d WHERE d.Id_Vajh = v.Id_Vajh) FROM dbo.H_Vajh v "
                                     "WHERE Nu_Vajh = 7 AND Type_Vajh = 1")),
                 link + QStringLiteral("/55000/2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
    }

    // Closing while editing: the copy dropped, the voucher as it was, and the list that
    // opened the editor (and disabled itself) enabled again; one opened by another screen
    // leaves that list as it is.
    void closeWithoutSaving()
    {
        QWidget settlementList;
        settlementList.setEnabled(false);
        open();
        f->SetReenableOnClose(&settlementList);
        type(QStringLiteral("2"), true);
        click(f->BtnEdit, {mrOk});
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("1"));
        click(f->BtnBack, {});
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) FROM dbo.H_Vajh WHERE Nu_Vajh = 2")), QStringLiteral("250000"));
        QVERIFY(settlementList.isEnabled());
        settlementList.setEnabled(false);
        open();
        type(QStringLiteral("2"), true);
        click(f->BtnBack, {});
        QVERIFY(!settlementList.isEnabled());
    }

    // "ابطال": the question, the server's text, the form closed, the voucher gone with its
    // link, the activity row; a final voucher refused before the call with its text.
    void cancel()
    {
        open();
        type(QStringLiteral("5"), true);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = (SELECT S_A_Num FROM dbo.H_Vajh WHERE Nu_Vajh = 5)"));
        QCOMPARE(click(f->BtnCancel, {mrYes, mrOk}), (QStringList{kMsgEditVajhAskCancel, kMsgEditVajhFixed}));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_Vajh WHERE Nu_Vajh = 5"));
        QCOMPARE(click(f->BtnCancel, {mrYes, mrOk}),
                 (QStringList{kMsgEditVajhAskCancel, QStringLiteral("رسيد وجه مورد نظر به درستي حذف شد")}));
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = 5")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE LinkId = %1").arg(link)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity u WHERE to_jsonb(u)::text LIKE '%دريافت وجه%' "
                                     "AND to_jsonb(u)->>'ac_kind' = '3'")),
                 QStringLiteral("1"));
    }

    // The description: the button opens the box, its second click writes the text (bound,
    // a quote kept), refused in a year that takes no voucher changes; the date button is
    // refused without its right.
    void descriptionAndDate()
    {
        open();
        type(QStringLiteral("2"), true);
        QVERIFY(f->SpeedButton4->isEnabled() && f->ChangeDate_Btn->isVisible());
        click(f->SpeedButton4, {});
        QVERIFY(!f->cxTextEdit1->isReadOnly());
        f->cxTextEdit1->setText(QStringLiteral("بابت 'اجاره'"));
        FDM0->ThisYearIsActive = false;
        QCOMPARE(click(f->SpeedButton4, {mrOk}), QStringList{kMsgYearClosed});
        FDM0->ThisYearIsActive = true;
        click(f->SpeedButton4, {});
        QVERIFY(f->cxTextEdit1->isReadOnly());
        QCOMPARE(text(QStringLiteral("SELECT Note_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = 2")), QStringLiteral("بابت 'اجاره'"));
        QCOMPARE(click(f->ChangeDate_Btn, {mrOk}).size(), 1);   // no right to change the date
        QCOMPARE(text(QStringLiteral("SELECT dbo.pdate(Tarikh_Vajh) FROM dbo.H_Vajh WHERE Nu_Vajh = 2")), QStringLiteral("1403/02/12"));
    }

    // "چاپ" prints the shown voucher on the receipt's template: its title and number.
    void printedVoucher()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        open();
        type(QStringLiteral("2"), true);
        QStringList texts;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            d.done(mrCancel);
        });
        QTest::mouseClick(f->BtnPrint, Qt::LeftButton);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        QCOMPARE(s.ShownDialogs().size(), 1);
        const QString all = texts.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("MNumber=شماره : 2")), qPrintable(all));
        QVERIFY2(texts.contains(QStringLiteral("MTitle=رسيد دريافت وجه")), qPrintable(all));
    }

    // " چاپ با تنظيمات": both settings offered ticked; the letterhead unticked, the voucher
    // printed with its averaging (the cash line on the voucher's date: that date, 0 days,
    // one item); the settings then back to what a shown voucher has, so the next plain
    // print has no averaging; lines with nothing to average (card deductions only) print
    // both texts empty. The accounting voucher's print: its title and articles.
    void printSettingsAndVoucher()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        open();
        type(QStringLiteral("2"), true);
        QMap<QString, QString> texts;
        bool headerOffered = false, raasOffered = false;
        auto preview = [&](QDialog& d) {
            texts.clear();
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts[i.name] = i.text;
            d.done(mrCancel);
        };
        auto settings = [&](QDialog& d) {
            auto* header = d.findChild<QCheckBox*>(QStringLiteral("Ch_RChapHeader"));
            auto* raas = d.findChild<QCheckBox*>(QStringLiteral("Ch_RChapRaas"));
            QVERIFY(header && raas);
            headerOffered = header->isChecked();
            raasOffered = raas->isChecked();
            QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, header->height() / 2));
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text().startsWith(QStringLiteral("صدور و چاپ")))
                    QTest::mouseClick(b, Qt::LeftButton);
        };
        {
            qxtest::DialogScript s;
            s.Do(settings).Do(preview);
            QTest::mouseClick(f->BtnPrintOptions, Qt::LeftButton);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        }
        QVERIFY(headerOffered && raasOffered);
        QCOMPARE(texts.value(QStringLiteral("RDate")), QStringLiteral("1403/02/12"));
        QCOMPARE(texts.value(QStringLiteral("RDay")), QStringLiteral("0"));
        QCOMPARE(texts.value(QStringLiteral("Num")), QStringLiteral("1"));
        QVERIFY(!f->PrintOption.HavePrintOption && !f->PrintOption.DoPrintRaas);
        QCOMPARE(f->PrintOption.DoPrintHeader, CompanyOptions().Co_HeaderV);
        {
            qxtest::DialogScript s;
            s.Do(preview);
            QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
        }
        QVERIFY(texts.value(QStringLiteral("RDate")).isEmpty());
        QVERIFY2(texts.value(QStringLiteral("MRaasCaption")).isEmpty(), qPrintable(texts.value(QStringLiteral("MRaasCaption"))));

        exec(QStringLiteral("UPDATE dbo.D_Vajh SET V_kind = '4' WHERE Id_Vajh = (SELECT Id_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = 2)"));
        const auto restore = qScopeGuard([this] {
            exec(QStringLiteral("UPDATE dbo.D_Vajh SET V_kind = '0' WHERE Id_Vajh = (SELECT Id_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = 2)"));
        });
        {
            qxtest::DialogScript s;
            s.Do(settings).Do(preview);
            QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        }
        QVERIFY(texts.contains(QStringLiteral("RDate")));
        QCOMPARE(texts.value(QStringLiteral("RDate")), QString());
        QCOMPARE(texts.value(QStringLiteral("RDay")), QString());
        QCOMPARE(texts.value(QStringLiteral("Num")), QStringLiteral("0"));

        QVERIFY(f->BtnSanadPrint->isEnabled());
        {
            qxtest::DialogScript s;
            s.Do(preview);
            QTest::mouseClick(f->BtnSanadPrint, Qt::LeftButton);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        }
        QCOMPARE(texts.value(QStringLiteral("MTitle")), QStringLiteral("سند حسابداري عمليات شماره 2"));
        QCOMPARE(texts.value(QStringLiteral("DCode")).isEmpty(), false);
        // Once an edit has begun it prints nothing.
        click(f->BtnEdit, {mrOk});
        QVERIFY(!f->BtnSanadPrint->isEnabled());
        QCOMPARE(f->BtnPrintOptions->text(), QStringLiteral("ذخيره و چاپ با تنظيمات"));
        click(f->BtnBack, {});
    }

    // A double click on the accounting voucher's number opens its review on the receipt's
    // link (kind 5), editable only with the direction's voucher right while the voucher
    // may still change.
    void voucherReview()
    {
        qxtest::Kept<bool> right(UserAccess.FGM_DV_ChangeSanad);
        open();
        type(QStringLiteral("1"), true);
        QList<bool> editable;
        for (const bool has : {false, true}) {
            UserAccess.FGM_DV_ChangeSanad = has;
            qxtest::DialogScript script;
            script.Do([&](QDialog& d) {
                auto* r = qobject_cast<TFReviewActionSanad*>(&d);
                QVERIFY(r);
                editable << r->CanEditSanad;
                d.reject();
            });
            QTest::mouseDClick(f->Label23, Qt::LeftButton);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        }
        QCOMPARE(editable, (QList<bool>{false, true}));
    }

    // F5 hands the shown voucher's lines to the averaging form on its cheque page, which
    // averages them about today; nothing shown, F5 does nothing.
    void averaging()
    {
        RegisterPurchasepScreen();
        open();
        qxtest::DialogScript none;
        QTest::keyClick(f.get(), Qt::Key_F5);
        QVERIFY(none.ShownDialogs().isEmpty() && none.Unexpected().isEmpty());
        type(QStringLiteral("1"), true);
        QStringList seen;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            auto* p = qobject_cast<TFPurchasep*>(&d);
            QVERIFY(p);
            seen << p->PageControl->currentWidget()->objectName() << p->L_TEDAD->text() << p->L_MABLAGH->text()
                 << p->TPurchasep.FieldByName(u"Date_CH").AsString();
            d.reject();
        });
        QTest::keyClick(f.get(), Qt::Key_F5);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        const QString lines = text(QStringLiteral("SELECT count(*) FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh "
                                                  "WHERE v.Nu_Vajh = 1 AND v.Type_Vajh = 0 AND d.V_kind <> '4'"));
        const QString first = text(QStringLiteral("SELECT d.V_ShDate FROM dbo.D_Vajh d JOIN dbo.H_Vajh v ON v.Id_Vajh = d.Id_Vajh "
                                                  "WHERE v.Nu_Vajh = 1 AND v.Type_Vajh = 0 ORDER BY d.V_kind, d.V_SysNo LIMIT 1"));
        QCOMPARE(seen, (QStringList{"Tb_Cheqe", lines, f->Ed_TotPrice->text(), first}));
    }

    // The voucher window's drill-down into a receipt or a payment reaches the form with no
    // mode field or step left over (the main window's actions: the application's tests).
    void openings()
    {
        QCOMPARE(ArticleSourceStepProblems(), QStringList());
    }

    // While editing: a double click on the counter-party's name is refused without the
    // group switch; with it the picker's party becomes the copy's counter-party (asked
    // first, the voucher having a total); the manual-receipt panel (Shift+F4) writes its
    // number, note and date; Ctrl+S keeps both in the issued voucher, the party on its
    // cash line too.
    void counterPartyAndReference()
    {
        qxtest::Kept<quint8> flags(GroupWorkFlags);
        qxtest::Kept<TSelectTarafHesabFn> picker(SelectTarafHesabPeer());
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            if (o.kindIndex != 0)
                return std::nullopt;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Code = QStringLiteral("00001");
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Dem_AccCode = kParty;
            return v;
        };
        open();
        type(QStringLiteral("2"), true);
        QCOMPARE(f->Label27->text(), kPlain);
        click(f->BtnEdit, {mrOk});
        auto nameClicked = [&](const QList<int>& answers) {
            qxtest::DialogScript script;
            for (int a : answers)
                script.Answer(a);
            QTest::mouseDClick(f->Label12, Qt::LeftButton);
            QApplication::processEvents();
            return script.Texts();
        };
        GroupWorkFlags = 0;
        QCOMPARE(nameClicked({mrOk}), QStringList{QStringLiteral("شما دسترسي براي تغيير طرف رسيد وجه را نداريد.")});
        QCOMPARE(f->Label27->text(), kPlain);
        GroupWorkFlags = GW_CanChangeTarafFactor;
        QCOMPARE(nameClicked({mrYes}), QStringList{QStringLiteral("آيا ميخواهيد طرف مقابل رسيد وجه را تغيير دهيد؟")});
        QCOMPARE(f->Label27->text(), kParty);
        QCOMPARE(f->Label12->text(), QStringLiteral("آرش"));
        QVERIFY(f->BtnSave->isEnabled());

        QApplication::setActiveWindow(f.get());
        QTest::keyClick(f.get(), Qt::Key_F4, Qt::ShiftModifier);
        QVERIFY(f->P_Refrence->isVisible());
        QVERIFY(!f->BtnSave->isEnabled());
        QTRY_VERIFY(f->cx_RefNu->hasFocus());
        QTest::keyClicks(f->cx_RefNu, QStringLiteral("R-7"));
        f->cx_RefNot->setText(QStringLiteral("رسيد 'دستي'"));
        f->cx_RefDate->SetDate(QStringLiteral("1403/02/10"));
        qxtest::SaveScreenshot(*f, QStringLiteral("edit_resid_reference"));
        QTest::mouseClick(f->BtnRefOk, Qt::LeftButton);
        QVERIFY(!f->P_Refrence->isVisible() && f->BtnSave->isEnabled() && !f->NavFirst->isEnabled());
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            QVERIFY2(script.LastText().startsWith(QStringLiteral("رسيد وجه مورد نظر اصلاح شد")), qPrintable(script.Texts().join(u'|')));
        }
        QCOMPARE(text(QStringLiteral("SELECT v.Acc_TarafHesab || '|' || v.RefNu || '|' || v.RefNote || '|' || v.RefShDate || '|' || "
                                     "d.Se_Acc FROM dbo.H_Vajh v JOIN dbo.D_Vajh d ON d.Id_Vajh = v.Id_Vajh WHERE v.Nu_Vajh = 2")),
                 QStringLiteral("%1|R-7|رسيد 'دستي'|1403/02/10|%1").arg(kParty));
    }
};

QX_TEST_CLASS(TstEditResidVajh)
#include "tst_edit_resid_vajh.moc"
