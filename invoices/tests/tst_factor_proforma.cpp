// The invoice form's drafts as a clerk makes them: the terms' dialog by its keys, a sale
// proforma and a sales order from the further-commands menu with their terms, numbers and
// prints on our template, the proforma mode taking over the issue buttons and keys, a
// purchase proforma, a sales order without a party, and the temporary invoice kept for
// later.

#include "invoices/UFactor.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UPreFactor.h"
#include "platform/grid/GridView.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "invoices/tests/FactorDesk.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

const char* kProformaRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH) VALUES
        ('12345', 'پيچ', false, 'I', 0, false, false, false, false, 1000, 800),
        ('G60', 'مهره', false, 'I', 0, false, false, false, false, 500, 400);
    UPDATE dbo.KalaId SET K_SalePeriod = 60 WHERE K_Code = 'G60';
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12345'), ('101', 'G60');)";


const QString kAskLeave = QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد");

} // namespace

class TstFactorProforma : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code}, kindFo_{&TCompanyOptions::Fo_DefKindKalaPrice}, valueFo_{&TCompanyOptions::Fo_DefValueKalaPrice},
        kindKh_{&TCompanyOptions::Kh_DefKindKalaPrice}, reports_{&TAppPaths::ReportPath};
    QString account;
    int picked = 0;
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;
    QStringList previews;
    bool modalPreview = false;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The line dialog's answer: the goods asked for, `qty` of them at the price offered.
    static std::optional<TSelectKalaLine> lineOf(const TSelectKalaOpen& o, int qty)
    {
        TSelectKalaLine l;
        l.A_Code = o.A_Code;
        l.K_Code = l.K_Name = o.K_Code;
        l.MainQty = l.Qty = Quantity(qty);
        l.UnitPrice = o.UnitPrice;
        return l;
    }
    TFFactor* open(const char* action)
    {
        TFFactor* f = factortest::OpenFactor(*actions, area, main.get(), action);
        if (!f)
            return nullptr;
        f->LineDialog = [](const TSelectKalaOpen& o) { return lineOf(o, 2); };
        QTest::qWait(0);
        return f;
    }
    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(to, k, mods);
    }
    // A line of goods 12345 by its code and a quantity.
    void addLine(TFFactor* f, int qty)
    {
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(QStringLiteral("12345#%1").arg(qty));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
    }
    // A command of the further-commands menu, clicked as the clerk does: the button, then
    // the item of the menu it pops up.
    void menu(TFFactor* f, QAction* item)
    {
        QTest::mouseClick(f->B_More, Qt::LeftButton);
        QVERIFY(f->PM_More->isVisible());
        QVERIFY(item->isVisible());
        QTest::mouseClick(f->PM_More, Qt::LeftButton, {}, f->PM_More->actionGeometry(item).center());
    }
    // The terms' dialog as the clerk fills it: the address, the credit of 15 days, OK.
    static qxtest::DialogScript::Action terms(QString* title, QString* tel, QString* caption)
    {
        return [=](QDialog& d) {
            auto& t = dynamic_cast<TFPreFactor&>(d);
            *title = t.cxTextEdit1->text();
            *tel = t.cxTextEdit4->text();
            *caption = t.windowTitle();
            QTest::sendKeyEvent(QTest::Click, t.cxTextEdit2, Qt::Key_unknown, QStringLiteral("تهران، خيابان آزادي"), Qt::NoModifier);
            t.RzRadioGroup1->SetItemIndex(1);
            t.cxSpinEdit1->setValue(15);
            QTest::mouseClick(t.B_Ok, Qt::LeftButton);
        };
    }
    qxtest::DialogScript::Action preview()
    {
        return [this](QDialog& d) {
            report::Report& rep = FDM1->frxReport1;
            QStringList texts;
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.text;
            previews << texts.join(u'|');
            if (!rep.Prepared().pages.isEmpty())
                report::RenderPageImage(rep.Prepared().pages.first(), 96)
                    .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("proforma-page-%1.png").arg(previews.size())));
            d.done(mrCancel);
        };
    }
    QString drafts()
    {
        return value(QStringLiteral(
                         "SELECT coalesce(string_agg(h.D_Kind || '/' || h.D_Type || '/' || h.NuDraft || '/' || "
                         "coalesce(h.Draftt_AccCode, '-') || '/' || coalesce(p.Customer_Title, '-') || '/' || "
                         "coalesce(p.KindOfBalance, '-'), ' ' ORDER BY h.Id), '') "
                         "FROM dbo.H_Draft h LEFT JOIN dbo.H_PreFactor p ON p.D_Id = h.Id"))
            .toString();
    }
    void closeAll()
    {
        LockState().AutoLock = true;
        area->closeAllSubWindows();
        LockState().AutoLock = false;
        QTest::qWait(0);
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_Draft"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("proforma"));
        w->Chart();
        exec(QString::fromUtf8(kProformaRows));
        account = QStringLiteral("10100001");   // a buyer's account that takes articles
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            ++picked;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Name = QStringLiteral("شرکت نمونه");
            v.TH_Dem_AccCode = account;
            return v;
        };
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Kh_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        modalPreview = FDM1->frxReport1.PreviewSettings().modal;
        FDM1->frxReport1.PreviewSettings().modal = true;
        QVERIFY(factortest::BuildDesk(main, area, actions));
    }
    void cleanupTestCase()
    {
        closeAll();
        FDM1->frxReport1.PreviewSettings().modal = modalPreview;
        actions.reset();
        main.reset();
        w.reset();
    }
    void cleanup() { closeAll(); }

    // The terms' dialog by its keys: cash and today plus 3 days, the focus on the address,
    // Up back to the title, Enter on through the boxes and the credit choice to the days;
    // a date that is not one refused, an empty one none; Esc with a title typed asks.
    void termsDialog()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        std::optional<TRecord> r;
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) {
                auto& t = dynamic_cast<TFPreFactor&>(d);
                QCOMPARE(t.windowTitle(), QStringLiteral("ورود اطلاعات سفارش فروش"));
                QCOMPARE(t.cxTextEdit1->text(), QStringLiteral("شرکت نوین"));
                QCOMPARE(t.RzRadioGroup1->ItemIndex(), 0);
                QVERIFY(!t.cxSpinEdit1->isEnabled());
                QCOMPARE(t.PreFactor_Date->text(), QStringLiteral("1403/02/15"));
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.cxTextEdit2));
                QTest::keyClick(t.cxTextEdit2, Qt::Key_Up);
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.cxTextEdit1));
                for (QWidget* next : {static_cast<QWidget*>(t.cxTextEdit4), static_cast<QWidget*>(t.cxTextEdit2),
                                      static_cast<QWidget*>(t.cxTextEdit3)}) {
                    QTest::keyClick(t.focusWidget(), Qt::Key_Return);
                    QCOMPARE(t.focusWidget(), next);
                }
                QTest::sendKeyEvent(QTest::Click, t.cxTextEdit3, Qt::Key_unknown, QStringLiteral("يک سال"), Qt::NoModifier);
                QTest::keyClick(t.cxTextEdit3, Qt::Key_Return);
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.RzRadioGroup1->Button(0)));
                t.RzRadioGroup1->Button(1)->setFocus();
                QTest::keyClick(t.RzRadioGroup1->Button(1), Qt::Key_Return);
                QCOMPARE(t.RzRadioGroup1->ItemIndex(), 1);
                QVERIFY(t.cxSpinEdit1->isEnabled());
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.cxSpinEdit1));
                t.cxSpinEdit1->setValue(30);
                QTest::keyClick(t.cxSpinEdit1, Qt::Key_Return);
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.PreFactor_Date));
                t.PreFactor_Date->setText(QStringLiteral("1403/02/40"));
                QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
                QVERIFY(t.isVisible());
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.PreFactor_Date));
                QTest::keyClick(&t, Qt::Key_Escape);   // the title is typed: asked, No stays
                QVERIFY(t.isVisible());
                t.cxDesc->setPlainText(QStringLiteral("تحويل در انبار خريدار"));
                t.PreFactor_Date->setText(QStringLiteral("1403/03/01"));
                QTest::keyClick(t.PreFactor_Date, Qt::Key_Return);
                QCOMPARE(t.focusWidget(), static_cast<QWidget*>(t.B_Ok));
                t.grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("proforma-terms.png")));
                QTest::mouseClick(t.B_Ok, Qt::LeftButton);
            }).Answer(mrOk).Answer(mrNo);
            r = AskPreFactorTerms(nullptr, QStringLiteral("ورود اطلاعات سفارش فروش"), QStringLiteral("شرکت نوین"),
                                  QStringLiteral("021-1"), QString());
            QCOMPARE(factortest::Messages(script), (QStringList{QStringLiteral("لطفاً يک تاريخ صحيح وارد نماييد"), kAskLeave}));
        }
        QVERIFY(r);
        QCOMPARE(r->Text(u"KindOfBalance"), QStringLiteral("بصورت مدتي تا 30  روز"));
        QCOMPARE(r->Value(u"Exp_PreFactor_Date").toDateTime().date(), FarsiStrToDate(QStringLiteral("1403/03/01")));
        QCOMPARE(r->Text(u"GarantySharayet"), QStringLiteral("يک سال"));
        QCOMPARE(r->Text(u"DescRiption"), QStringLiteral("تحويل در انبار خريدار"));
        QCOMPARE(r->Text(u"Customer_Tel"), QStringLiteral("021-1"));
        QVERIFY(r->Value(u"Customer_Addr").isNull());
        // Cash with no date: the settlement text alone, no date; Cancel gives nothing.
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) {
                auto& t = dynamic_cast<TFPreFactor&>(d);
                t.PreFactor_Date->clear();
                QTest::keyClick(&t, Qt::Key_S, Qt::ControlModifier);
            });
            r = AskPreFactorTerms(nullptr, QStringLiteral("ورود اطلاعات پيش فاکتور"), QString(), QString(), QString());
        }
        QVERIFY(r);
        QCOMPARE(r->Text(u"KindOfBalance"), QStringLiteral("بصورت نقدي"));
        QVERIFY(r->Value(u"Exp_PreFactor_Date").isNull());
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) { QTest::mouseClick(dynamic_cast<TFPreFactor&>(d).B_Cancel, Qt::LeftButton); });
            QVERIFY(!AskPreFactorTerms(nullptr, QStringLiteral("ورود اطلاعات پيش فاکتور"), QString(), QString(), QString()));
        }
        sys::Clock::SetReal();
    }

    // A sale proforma and a sales order from the menu: the terms on the party's name, the
    // number in the message, the terms kept with the party, a new temporary invoice; "and
    // print" previews the draft on our template.
    void saleProformaAndOrder()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QVERIFY(f->N14->isVisible() && f->N17->isVisible());
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);   // the party
        addLine(f, 2);
        const int tmp = f->TmpFaktorID;
        QString title, tel, caption;
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk);
            menu(f, f->N14);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(factortest::Messages(script), QStringList{kMsgProformaKept + u'1'});
        }
        QCOMPARE(caption, QStringLiteral("ورود اطلاعات پيش فاکتور"));
        QCOMPARE(title, QStringLiteral("شرکت نمونه"));
        QCOMPARE(drafts(), QStringLiteral("1/1/1/%1/شرکت نمونه/بصورت مدتي تا 15  روز").arg(account));
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->dxButton6));

        // The sales order, and printed.
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        addLine(f, 3);
        previews.clear();
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk).Do(preview());
            menu(f, f->N18);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(factortest::Messages(script).value(0), kMsgSalesOrderKept + u'1');
        }
        QCOMPARE(caption, QStringLiteral("ورود اطلاعات سفارش فروش"));
        QVERIFY(drafts().endsWith(QStringLiteral(" 2/0/1/%1/شرکت نمونه/بصورت مدتي تا 15  روز").arg(account)));
        QCOMPARE(previews.size(), 1);
        for (const QString& part : {QStringLiteral("سفارش فروش"), QStringLiteral("شماره : 1"), QStringLiteral("پيچ"),
                                    QStringLiteral("3,000"), QStringLiteral("تهران، خيابان آزادي"),
                                    QStringLiteral("بصورت مدتي تا 15  روز")})
            QVERIFY2(previews.first().contains(part), qPrintable(part + u'\n' + previews.first()));
    }

    // The proforma mode: the buttons and Ctrl+S / Ctrl+P save a proforma (and print it),
    // the temporary-invoice command is hidden, a sale's lines are not held to the stock;
    // off again, Ctrl+S issues.
    void proformaMode()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        menu(f, f->N28);
        QVERIFY(f->ProformaMode());
        QCOMPARE(f->B_Issue->text(), QStringLiteral("صدور پيش فاکتور"));
        QCOMPARE(f->B_IssuePrint->text(), QStringLiteral("صدور پيش فاكتور همراه با چاپ"));
        QVERIFY(!f->N12->isVisible());
        f->PM_More->hide();
        // A sale proforma's line dialog does not hold the line to the stock.
        SF_kind mode = SF_kind::SF_FO;
        f->LineDialog = [&mode](const TSelectKalaOpen& o) {
            mode = o.Mode;
            return lineOf(o, 50);
        };
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        f->cxTextEdit1->setText(QStringLiteral("12345"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        QCOMPARE(mode, SF_kind::SF_PishFactor_Fo);
        QString title, tel, caption;
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk);
            key(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgProformaKept + u'1'});
        }
        // The issue and print button: saved and printed.
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        addLine(f, 1);
        previews.clear();
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk).Do(preview());
            QTest::mouseClick(f->B_IssuePrint, Qt::LeftButton);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        }
        QCOMPARE(previews.size(), 1);
        QVERIFY2(previews.first().contains(QStringLiteral("پيش فاکتور فروش")) && previews.first().contains(QStringLiteral("شماره : 2")),
                 qPrintable(previews.first()));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(NuDraft::text, ',' ORDER BY NuDraft) FROM dbo.H_Draft "
                                      "WHERE D_Kind = 1 AND D_Type = 1")).toString(),
                 QStringLiteral("1,2"));
        // Off: the buttons as they were, Ctrl+S issues again.
        menu(f, f->N28);
        QVERIFY(!f->ProformaMode());
        QCOMPARE(f->B_Issue->text(), QStringLiteral("صدور Ctrl+S"));
        QCOMPARE(f->B_IssuePrint->text(), QStringLiteral("صدور و چاپ Ctrl+P"));
        QVERIFY(f->N12->isVisible());
    }

    // A purchase proforma has its own series and type; the return kinds offer neither.
    // A sales order without a party: refused with its text, the party picker opened.
    void purchaseReturnsAndNoParty()
    {
        TFFactor* f = open("NewF_KH");
        QVERIFY(f);
        QVERIFY(f->N14->isVisible() && !f->N17->isVisible());
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        addLine(f, 1);
        QString title, tel, caption;
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk);
            menu(f, f->N14);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgProformaKept + u'1'});
        }
        QCOMPARE(drafts(), QStringLiteral("1/0/1/%1/شرکت نمونه/بصورت مدتي تا 15  روز").arg(account));
        // The sales order from a purchase form: type 0 whatever the kind; no party: refused.
        addLine(f, 1);
        const int before = picked;
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk);
            f->SaveSalesOrder(false);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgDraftNeedsParty});
        }
        QCOMPARE(picked, before + 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 2")).toInt(), 0);
        QVERIFY(!f->AccCodeTarafHesab.isEmpty());   // the picker chose one
        {
            qxtest::DialogScript script;
            script.Do(terms(&title, &tel, &caption)).Answer(mrOk);
            f->SaveSalesOrder(false);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgSalesOrderKept + u'1'});
        }
        QCOMPARE(value(QStringLiteral("SELECT D_Type FROM dbo.H_Draft WHERE D_Kind = 2")).toInt(), 0);
        closeAll();
        for (const char* action : {"NewF_BFO", "NewF_BKH"}) {
            TFFactor* r = open(action);
            QVERIFY(r);
            QVERIFY(!r->N14->isVisible() && !r->N15->isVisible() && !r->N17->isVisible());
            menu(r, r->N28);
            key(r->cxGrid1, Qt::Key_S, Qt::ControlModifier);   // nothing asked, nothing saved
            QTest::qWait(0);
            closeAll();
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
    }

    // The issue split by settlement date (a sale's): one invoice for the cash goods and one
    // for the goods sold on 60 days, the message with both numbers; a new invoice after it.
    void splitBySettlementDate()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));   // the chart's one leaf takes every summary
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        key(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        addLine(f, 1);
        f->cxTextEdit1->setText(QStringLiteral("G60#2"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        const int first = f->Edit1->text().toInt();
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            menu(f, f->N31);
            QTest::qWait(0);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(factortest::Messages(script), QStringList{kMsgFactorIssued + QStringLiteral("%1,%2").arg(first).arg(first + 1)});
        }
        QVERIFY(!f->SodoreWithMultipleFactor);
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(value(QStringLiteral("SELECT string_agg(h.NuFO || ':' || d.K_Code, ' ' ORDER BY h.NuFO) FROM dbo.H_FO h "
                                      "JOIN dbo.D_FO d ON d.Id_FO = h.Id_FO")).toString(),
                 QStringLiteral("%1:12345 %2:G60").arg(first).arg(first + 1));
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = NULL"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")).toInt(), 0);
        closeAll();
        for (const char* action : {"NewF_KH", "NewF_BFO", "NewF_BKH"}) {
            TFFactor* r = open(action);
            QVERIFY(r && !r->N31->isVisible());
            closeAll();
        }
    }

    // Opened for a visit order whose party has an invoice in it already: the issue is
    // refused with that invoice's number, the lines go and the form closes. An order row
    // not answered yet guards nothing.
    void visitOrderGuard()
    {
        qxtest::Kept<TPropertyFactor> kept{PropertyFactor};
        PropertyFactor = TPropertyFactor{};
        PropertyFactor.G_Code = QStringLiteral("P7");
        PropertyFactor.G_AccCode = account;
        PropertyFactor.G_Name = QStringLiteral("شرکت نمونه");
        exec(QStringLiteral("INSERT INTO dbo.VisitorOrder_D (VO_ID, Guy_Code, AnswerKind, AnswerNu) VALUES "
                            "(40, 'P7', 'FO', 12), (41, 'P7', NULL, 13), (40, 'P8', 'FO', 14)"));
        TFFactor f(nullptr, {.Selected_Factor_Kind = Type_Factors::F_Fo, .Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_Yes});
        f.LineDialog = [](const TSelectKalaOpen& o) { return lineOf(o, 1); };
        f.show();
        QTest::qWait(0);
        PropertyFactor.OrderVisitNu = 41;
        QCOMPARE(f.GetVisitOrderAnswerNu(), 0);
        PropertyFactor.OrderVisitNu = 40;
        QCOMPARE(f.GetVisitOrderAnswerNu(), 12);
        addLine(&f, 1);
        const int tmp = f.TmpFaktorID;
        const int issued = value(QStringLiteral("SELECT count(*) FROM dbo.H_FO")).toInt();
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f.B_Issue, Qt::LeftButton);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{QStringLiteral("براي مشتري مورد نظر در اين دستور ويزيت ، فاکتوري با شماره 12 "
                                                                  "صادر شده است . امکان صدور اين فاکتور وجود ندارد.")});
        }
        QVERIFY(!f.isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO")).toInt(), issued);
        exec(QStringLiteral("DELETE FROM dbo.VisitorOrder_D"));
    }

    // The temporary invoice kept for later from the menu: its message and number, a new
    // temporary invoice with the focus on the party button; the terms' Cancel saves nothing.
    void keptForLater()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        addLine(f, 1);
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            menu(f, f->N12);
            QTest::qWait(0);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgDraftKept + u'1'});
        }
        QCOMPARE(drafts(), QStringLiteral("0/1/1/-/-/-"));
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->dxButton6));
        addLine(f, 1);
        {
            qxtest::DialogScript script;
            script.Do([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
            menu(f, f->N17);
            QTest::qWait(0);
            QVERIFY(factortest::Messages(script).isEmpty());
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 1);
        QVERIFY(f->HasLines());
    }
};

QX_TEST_CLASS(TstFactorProforma)
#include "tst_factor_proforma.moc"
