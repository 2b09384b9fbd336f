// The voucher window's drill-down into an article's source document, driven as a person
// drives it (a double click on the article, the numeric pad's "+"): nothing while the
// target screens are not built, then, with stand-ins registered under the targets' class
// names, the choice by the fixed order of the link's columns, what each target is given
// and in which order, the rights and the posting-account checks in their order, one edit
// window at a time, the automatic-posting viewer brought to the front unchanged, the
// cheque viewer replaced and living with the voucher window, and a manual article or an
// empty grid opening nothing.

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/USession.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "ledger/UArticleSource.h"
#include "ledger/USanad.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainForm.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "core/UResidVajhView.h"
#include "tests/support/TestMain.h"

#include <QDialog>
#include <QLabel>
#include "core/UInvoiceView.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

const QString kCash = QStringLiteral("1001000100001");
const QString kTargets[] = {QStringLiteral("TFEditBill"),     QStringLiteral("TFEditBill_S"),
                            QStringLiteral("TFEditResidVajh"), QStringLiteral("TFReviewRavudu"),
                            QStringLiteral("TFView_DirectInsanad"), QStringLiteral("TFViewCheqe")};

// A target screen that records what the drill-down did to it: its fields and routines in
// order, with the number box, caption and party heading as they were when a routine ran,
// and the kind its opening gave it.
class TSourceScreen : public QDialog, public TStepTaker, public TInvoiceView, public TResidVajhView {
    Q_OBJECT
public:
    TSourceScreen(QWidget* owner, const QString& className) : QDialog(owner), ClassName(className)
    {
        Label13 = new QLabel(this);
        Label13->setObjectName(QStringLiteral("Label13"));
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        MSH = new db::Query(&FDM1->MSConnection1, this);
        MSH->setObjectName(QStringLiteral("MSH"));
        MSH->SetSQL(QStringLiteral("SELECT CAST(:R_Nu AS integer) AS R_Nu"));
        MSD = new db::Query(&FDM1->MSConnection1, this);
        MSD->setObjectName(QStringLiteral("MSD"));
        MSD->SetSQL(QStringLiteral("SELECT 1 AS x"));
        Made << this;
    }
    void TakeStep(const TScreenStep& step) override
    {
        const QString state = QStringLiteral(" [%1|%2|%3]").arg(Edit1->text(), windowTitle(), Label13->text());
        if (step.kind == TScreenStep::Field) {
            Log << QStringLiteral("%1=%2").arg(step.target, step.Value().toString());
        } else if (step.kind == TScreenStep::Call) {
            Log << step.target + state;
        } else {
            QStringList args;
            for (const QVariant& v : step.Value().toList())
                args << v.toString();
            Log << step.target + u'(' + args.join(u',') + u')' + state;
        }
    }

    void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers shift) override
    {
        Edit1->setText(QString::number(number));
        Log << QStringLiteral("ViewInvoiceNumber(%1,%2) [%3|%4]").arg(number).arg(int(shift)).arg(windowTitle(), Label13->text());
    }

    void ViewVajhNumber(qint64 number, Qt::KeyboardModifiers shift) override
    {
        Edit1->setText(QString::number(number));
        Log << QStringLiteral("ViewVajhNumber(%1,%2) [%3]").arg(number).arg(int(shift)).arg(windowTitle());
    }
    void SetReenableOnClose(QWidget*) override {}

    QString ClassName;
    QLabel* Label13;
    QLineEdit* Edit1;
    db::Query *MSH, *MSD;
    int BillSKind = -1, ResidKind = -1;
    QStringList Log;
    static inline QList<QPointer<TSourceScreen>> Made;
};

const QString kEnter = QString::number(int(Qt::Key_Return));

// Targets as built screens that have, or lack, what the drill-down calls.
class TViewerBuilt : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void FilterSabt(int) {}
};
class TChequeViewerLacking : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void InitFromAnotherForm(int) {}
};

} // namespace

class TstArticleSource : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TMainForm> main;
    qxtest::Kept<TMainForm*> mainForm{MainForm};
    qxtest::Kept<QString> vis{&TSession::VisAcc};
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4}, width{&TInstallation::StdFormWidth},
        height{&TInstallation::StdFormHeight};

    // Voucher 1 with one article whose link has the columns given ("NuFO = 12, NuMoney = 3"),
    // or a manual article for none; the window on it.
    std::unique_ptr<TFSanad> voucher(const QString& link)
    {
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; "
                               "DELETE FROM dbo.LinkNumber; INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate) "
                               "VALUES (1, localtimestamp(0), dbo.pdate(localtimestamp(0)))"));
        QString act = QStringLiteral("NULL");
        if (!link.isEmpty()) {
            const QString assignments = link;
            QStringList cols, values;
            for (const QString& a : assignments.split(u',')) {
                cols << a.section(u'=', 0, 0).trimmed();
                values << a.section(u'=', 1).trimmed();
            }
            act = w->yearValue(QStringLiteral("INSERT INTO dbo.LinkNumber (%1) VALUES (%2) RETURNING LinkId")
                                   .arg(cols.join(u','), values.join(u',')))
                      .toString();
        }
        w->year(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Auto_Create, Act_Code) "
                               "SELECT A_Num, '%1', false, 50, 0, 'آرتیکل', %2 IS NOT NULL, %2 FROM dbo.HeadS")
                    .arg(kCash, act));
        auto f = std::make_unique<TFSanad>();
        f->Show_Form();
        f->show();
        f->CheckBox1 = true;   // closes without asking
        return f;
    }
    static void doubleClick(TFSanad& f, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QModelIndex at = f.DBGrid1->model()->index(0, 2);
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, mods, f.DBGrid1->visualRect(at).center());
    }
    static void plusKey(TFSanad& f, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(f.DBGrid1, Qt::Key_Plus, Qt::KeypadModifier | mods);
    }
    int children() const { return int(main->MdiArea->subWindowList().size()); }
    TSourceScreen* child(int i = 0) const
    {
        return qobject_cast<TSourceScreen*>(main->MdiArea->subWindowList(QMdiArea::CreationOrder).value(i)->widget());
    }
    void closeChildren() { qDeleteAll(main->MdiArea->subWindowList()); }
    void postingAccounts(bool set) { w->Chart(set); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("artsource"));
        w->LoggedIn(QStringLiteral("5000"),
                    {"FSanad", "F_FO_Access.FA_View", "F_KH_Access.FA_View", "F_BFO_Access.FA_View",
                     "F_BKH_Access.FA_View", "F_KH_Services.FA_View", "F_FO_Services.FA_View",
                     "F_ResidVajh_D.FA_View", "F_ResidVajh_P.FA_View", "F_ViewCheqe.FA_View"})
            .Chart();
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        SetInstallationValue(&TInstallation::StdFormWidth, 640);
        SetInstallationValue(&TInstallation::StdFormHeight, 480);
        w->dm0.ThisYearIsActive = true;
        main = std::make_unique<TMainForm>();
        MainForm = main.get();
    }
    void cleanupTestCase()
    {
        closeChildren();
        main.reset();
        w.reset();
    }
    void cleanup() { closeChildren(); }

    // Before the target screens are built, an article with a link opens nothing and says
    // nothing, as a manual article does.
    void inertUntilBuilt()
    {
        for (const QString& t : kTargets)
            QVERIFY(!IsFormRegistered(t));
        qxtest::DialogScript script;
        for (const char* link : {"NuFO = 12", "NuMoney = 3", "DS_ID = 4", "NuCsc = 5", "NuRavudu = 6"}) {
            auto f = voucher(QString::fromLatin1(link));
            doubleClick(*f);
            plusKey(*f);
            QCOMPARE(children(), 0);
        }
        QVERIFY(script.ShownDialogs().isEmpty());
        for (const QString& t : kTargets)
            RegisterForm(t, [t](QWidget* owner) { return new TSourceScreen(owner, t); });
        // The invoice form's openings of the drill-down's actions (the kind's caption and
        // party heading), as invoices/ registers them.
        const struct {
            const char *action, *caption, *party;
        } openings[] = {{"ArticleSource_NuFO", "اصلاح فاکتور فروش", "مشخصات خريدار:"},
                        {"ArticleSource_NuKH", "اصلاح فاکتور خريد", "مشخصات فروشنده:"},
                        {"ArticleSource_NuBFO", "اصلاح فاکتور برگشت از فروش", "مشخصات خريدار:"},
                        {"ArticleSource_NuBKH", "اصلاح فاکتور برگشت از خريد", "مشخصات فروشنده:"}};
        // The service invoice window's, as drafts/ registers them (its kind, caption and heading).
        const struct {
            const char *action, *caption, *party;
            Type_EdBillS kind;
        } serviceOpenings[] = {{"ArticleSource_NuKH_S", "اصلاح فاکتور خريد خدمات", "مشخصات فروشنده:", Type_EdBillS::EBS_KH},
                               {"ArticleSource_NuFO_S", "اصلاح فاکتور فروش خدمات", "مشخصات خريدار:", Type_EdBillS::EBS_FO}};
        for (const auto& o : serviceOpenings) {
            const QString action = QString::fromLatin1(o.action), caption = QString::fromUtf8(o.caption),
                          party = QString::fromUtf8(o.party);
            const int kind = int(o.kind);
            RegisterOpening(action, QStringLiteral("TFEditBill_S"), [=](QWidget* owner) {
                auto* f = new TSourceScreen(owner, QStringLiteral("TFEditBill_S"));
                f->Log << QStringLiteral("opening ") + action;
                f->BillSKind = kind;
                f->setWindowTitle(caption);
                f->Label13->setText(party);
                return f;
            });
        }
        // The receipt editor's, as treasury/ registers them (the direction and the caption).
        for (const bool payment : {false, true}) {
            const QString action = QStringLiteral("ArticleSource_NuMoney_") + (payment ? u'P' : u'D');
            RegisterOpening(action, QStringLiteral("TFEditResidVajh"), [=](QWidget* owner) {
                auto* f = new TSourceScreen(owner, QStringLiteral("TFEditResidVajh"));
                f->Log << QStringLiteral("opening ") + action;
                f->ResidKind = int(payment ? Type_EditResidVajh::E_R_PV : Type_EditResidVajh::E_R_DV);
                f->setWindowTitle(payment ? QStringLiteral("اصلاح رسيد پرداخت وجه") : QStringLiteral("اصلاح رسيد دريافت وجه"));
                return f;
            });
        }
        for (const auto& o : openings) {
            const QString action = QString::fromLatin1(o.action), caption = QString::fromUtf8(o.caption),
                          party = QString::fromUtf8(o.party);
            RegisterOpening(action, QStringLiteral("TFEditBill"), [=](QWidget* owner) {
                auto* f = new TSourceScreen(owner, QStringLiteral("TFEditBill"));
                f->Log << QStringLiteral("opening ") + action;
                f->setWindowTitle(caption);
                f->Label13->setText(party);
                return f;
            });
        }
    }

    // Each column of the fixed order opens its target with what the target is given, in
    // order; the column chosen is the first of the order the link fills.
    void eachColumn()
    {
        w->year(QStringLiteral("DELETE FROM dbo.H_Vajh; INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (3, 0), (4, 1)"));
        const QString shift = QString::number(int(Qt::ShiftModifier));
        const struct {
            const char* link;
            bool shifted;
            const char* screen;
            QStringList log;
            const char* caption;
            const char* party;
        } cases[] = {
            {"NuBFO = 31, NuBKH = 32, NuFO = 33", false, "TFEditBill",
             {"opening ArticleSource_NuBFO", "ViewInvoiceNumber(31,0) [اصلاح فاکتور برگشت از فروش|مشخصات خريدار:]"},
             "اصلاح فاکتور برگشت از فروش", "مشخصات خريدار:"},
            {"NuBKH = 32, NuFO = 33", true, "TFEditBill",
             {"opening ArticleSource_NuBKH",
              "ViewInvoiceNumber(32," + shift + ") [اصلاح فاکتور برگشت از خريد|مشخصات فروشنده:]"},
             "اصلاح فاکتور برگشت از خريد", "مشخصات فروشنده:"},
            // Sale invoice before the receipt it was paid by.
            {"NuFO = 33, NuMoney = 3", false, "TFEditBill",
             {"opening ArticleSource_NuFO", "ViewInvoiceNumber(33,0) [اصلاح فاکتور فروش|مشخصات خريدار:]"},
             "اصلاح فاکتور فروش", "مشخصات خريدار:"},
            {"NuKH = 34, NuKH_S = 1", false, "TFEditBill",
             {"opening ArticleSource_NuKH", "ViewInvoiceNumber(34,0) [اصلاح فاکتور خريد|مشخصات فروشنده:]"},
             "اصلاح فاکتور خريد", "مشخصات فروشنده:"},
            {"NuKH_S = 35, NuFO_S = 1", false, "TFEditBill_S",
             {"opening ArticleSource_NuKH_S", "ViewInvoiceNumber(35,0) [اصلاح فاکتور خريد خدمات|مشخصات فروشنده:]"},
             "اصلاح فاکتور خريد خدمات", "مشخصات فروشنده:"},
            {"NuFO_S = 36, NuRavudu = 1", true, "TFEditBill_S",
             {"opening ArticleSource_NuFO_S", "ViewInvoiceNumber(36," + shift + ") [اصلاح فاکتور فروش خدمات|مشخصات خريدار:]"},
             "اصلاح فاکتور فروش خدمات", "مشخصات خريدار:"},
            {"DS_ID = 38, NuMoney = 3", false, "TFView_DirectInsanad", {"FilterSabt(38) [||]"}, "", ""},
            {"NuMoney = 3, NuCsc = 1", false, "TFEditResidVajh",
             {"opening ArticleSource_NuMoney_D", "ViewVajhNumber(3,0) [اصلاح رسيد دريافت وجه]"}, "اصلاح رسيد دريافت وجه", ""},
            {"NuMoney = 4", false, "TFEditResidVajh",
             {"opening ArticleSource_NuMoney_P", "ViewVajhNumber(4,0) [اصلاح رسيد پرداخت وجه]"}, "اصلاح رسيد پرداخت وجه", ""},
            // No receipt or payment of that number: a receipt.
            {"NuMoney = 99", false, "TFEditResidVajh",
             {"opening ArticleSource_NuMoney_D", "ViewVajhNumber(99,0) [اصلاح رسيد دريافت وجه]"}, "اصلاح رسيد دريافت وجه", ""},
            // A status change without lines: kind 0, received cheques.
            {"NuCsc = 40", false, "TFViewCheqe", {"InitFromAnotherForm(0,D,-1) [||]"}, "", ""},
        };
        qxtest::DialogScript script;
        for (const auto& c : cases) {
            const QString link = QString::fromUtf8(c.link);
            auto f = voucher(link);
            const Qt::KeyboardModifiers mods = c.shifted ? Qt::ShiftModifier : Qt::NoModifier;
            if (&c - cases < 5)
                plusKey(*f, mods);
            else
                doubleClick(*f, mods);
            QCOMPARE(children(), 1);
            TSourceScreen* s = child();
            QVERIFY2(s, c.link);
            QCOMPARE(s->ClassName, QString::fromLatin1(c.screen));
            QCOMPARE(s->Log, c.log);
            QCOMPARE(s->windowTitle(), QString::fromUtf8(c.caption));
            QCOMPARE(s->Label13->text(), QString::fromUtf8(c.party));
            if (s->ClassName == u"TFEditBill_S")
                QCOMPARE(s->BillSKind, int(link.startsWith(u"NuKH_S") ? Type_EdBillS::EBS_KH : Type_EdBillS::EBS_FO));
            if (s->ClassName == u"TFEditResidVajh")
                QCOMPARE(s->ResidKind, int(link == u"NuMoney = 4" ? Type_EditResidVajh::E_R_PV : Type_EditResidVajh::E_R_DV));
            // Sized and centred in the work area as the main window's children are.
            QCOMPARE(main->MdiArea->subWindowList().first()->size(), QSize(Installation().StdFormWidth, Installation().StdFormHeight));
            closeChildren();
        }
        QVERIFY(script.ShownDialogs().isEmpty());

        // The retail invoice's viewer, modal: its header query on the number, both opened.
        QString shown;
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TSourceScreen&>(d);
            shown = QStringLiteral("%1 %2 %3").arg(s.ClassName).arg(s.MSH->FieldByName(u"R_Nu").AsInteger()).arg(s.MSD->Active() ? u"open" : u"closed");
            d.reject();
        });
        auto f = voucher(QStringLiteral("NuRavudu = 37, DS_ID = 1"));
        doubleClick(*f);
        QCOMPARE(shown, QStringLiteral("TFReviewRavudu 37 open"));
        QCOMPARE(children(), 0);
        // In branch mode the double click opens nothing; the numeric pad's "+" still does.
        {
            qxtest::Kept<bool> branch(&TInstallation::BranchMode);
            SetInstallationValue(&TInstallation::BranchMode, true);
            shown.clear();
            doubleClick(*f);
            QCOMPARE(shown, QString());
            script.Do([&](QDialog& d) {
                shown = dynamic_cast<TSourceScreen&>(d).ClassName;
                d.reject();
            });
            plusKey(*f);
            QCOMPARE(shown, QStringLiteral("TFReviewRavudu"));
        }

        // A manual article and an empty grid open nothing.
        f = voucher(QString());
        doubleClick(*f);
        plusKey(*f);
        w->year(QStringLiteral("DELETE FROM dbo.Sanad"));
        f->RefreshAll();
        QVERIFY(f->MsArticles.IsEmpty());
        plusKey(*f);
        QCOMPARE(children(), 0);
        QCOMPARE(script.ShownDialogs().size(), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The view right and the posting accounts, in the order each target tests them: the
    // invoices the right first, a receipt or payment the treasury's accounts first; the
    // cheque viewer refuses without a word; the automatic-posting and retail viewers need
    // neither.
    void rightsAndAccounts()
    {
        w->year(QStringLiteral("DELETE FROM dbo.H_Vajh; INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (4, 1)"));
        const struct {
            const char* link;
            AccessToAmaliat TAccess::*right;
            const char* account;            // the AutoCode column cleared
            QString refusedText, accountText;   // without the right (accounts missing too); without the account
        } cases[] = {
            {"NuFO = 1", &TAccess::F_FO_Access, "Acc_FO", kScreenRefusal, kMsgFactorAccounts},
            {"NuKH = 1", &TAccess::F_KH_Access, "Acc_KH", kScreenRefusal, kMsgFactorAccounts},
            {"NuBFO = 1", &TAccess::F_BFO_Access, "Acc_BFO", kScreenRefusal, kMsgFactorAccounts},
            {"NuBKH = 1", &TAccess::F_BKH_Access, "Acc_BKH", kScreenRefusal, kMsgFactorAccounts},
            {"NuKH_S = 1", &TAccess::F_KH_Services, "Acc_KH_S_Kala", kScreenRefusal, kMsgKalaSAccounts},
            {"NuFO_S = 1", &TAccess::F_FO_Services, "Acc_FO_S_Kala", kScreenRefusal, kMsgKalaSAccounts},
            {"NuMoney = 2", &TAccess::F_ResidVajh_D, "Acc_Sandogh", kMsgVajhAccounts, kMsgVajhAccounts},
            {"NuMoney = 4", &TAccess::F_ResidVajh_P, "Acc_Bank_Jary", kMsgVajhAccounts, kMsgVajhAccounts},
            {"NuCsc = 1", &TAccess::F_ViewCheqe, nullptr, QString(), QString()},
        };
        qxtest::DialogScript script;
        for (const auto& c : cases) {
            auto f = voucher(QString::fromLatin1(c.link));
            const QString what = QString::fromLatin1(c.link);
            // Neither the right nor the account.
            {
                qxtest::Kept<TAccess> access(UserAccess);
                UserAccess.*c.right = {};
                if (c.account)
                    w->year(QStringLiteral("UPDATE dbo.AutoCode SET %1 = NULL").arg(QLatin1String(c.account)));
                script.Clear();
                if (!c.refusedText.isEmpty())
                    script.Answer(mrClose);
                plusKey(*f);
                QCOMPARE(children(), 0);
                QVERIFY2(script.Unexpected().isEmpty(), qPrintable(what));
                QCOMPARE(script.LastText(), c.refusedText);
                // The right alone.
                postingAccounts(true);
                script.Clear();
                if (!c.refusedText.isEmpty())
                    script.Answer(mrClose);
                plusKey(*f);
                QCOMPARE(children(), 0);
                QCOMPARE(script.LastText(), c.refusedText.isEmpty() ? QString() : kScreenRefusal);
            }
            // The account alone.
            if (c.account) {
                w->year(QStringLiteral("UPDATE dbo.AutoCode SET %1 = NULL").arg(QLatin1String(c.account)));
                script.Clear();
                script.Answer(mrClose);
                plusKey(*f);
                QCOMPARE(children(), 0);
                QCOMPARE(script.LastText(), c.accountText);
                postingAccounts(true);
            }
            // Both.
            script.Clear();
            plusKey(*f);
            QCOMPARE(children(), 1);
            QVERIFY(script.ShownDialogs().isEmpty());
            closeChildren();
        }
        // The automatic-posting and retail viewers with no rights and no accounts at all.
        qxtest::Kept<TAccess> access(UserAccess);
        UserAccess = TAccess{};
        UserAccess.FSanad = TAccessForms::FullAccess;
        postingAccounts(false);
        script.Clear();
        auto f = voucher(QStringLiteral("DS_ID = 5"));
        plusKey(*f);
        QCOMPARE(children(), 1);
        bool ravudu = false;
        script.Do([&](QDialog& d) {
            ravudu = true;
            d.reject();
        });
        f = voucher(QStringLiteral("NuRavudu = 5"));
        plusKey(*f);
        QVERIFY(ravudu);
        QCOMPARE(script.ShownDialogs().size(), 1);
        postingAccounts(true);
    }

    // One edit window at a time: the open one comes to the front with its own message and
    // keeps its document; the automatic-posting viewer comes to the front as it was; a new
    // cheque viewer takes the place of the open one.
    void oneAtATime()
    {
        qxtest::DialogScript script;
        auto f = voucher(QStringLiteral("NuFO = 12"));
        plusKey(*f);
        TSourceScreen* bill = child();
        QVERIFY(bill);
        const struct {
            const char* link;
            QString text;
        } invoices[] = {{"NuKH = 13", kMsgTwoInvoicesEdited}, {"NuFO = 14", kMsgTwoInvoicesEdited}};
        for (const auto& c : invoices) {
            f = voucher(QString::fromLatin1(c.link));
            script.Answer(mrClose);
            plusKey(*f);
            QCOMPARE(script.LastText(), c.text);
            QCOMPARE(children(), 1);
            QCOMPARE(main->MdiArea->activeSubWindow()->widget(), bill);
            QCOMPARE(bill->Edit1->text(), QStringLiteral("12"));
        }
        // The service invoice window is another window, one at a time as well.
        f = voucher(QStringLiteral("NuFO_S = 15"));
        plusKey(*f);
        QCOMPARE(children(), 2);
        script.Answer(mrClose);
        plusKey(*f);
        QCOMPARE(script.LastText(), kMsgTwoInvoicesEdited);
        QCOMPARE(children(), 2);
        closeChildren();

        f = voucher(QStringLiteral("NuMoney = 3"));
        plusKey(*f);
        script.Answer(mrClose);
        plusKey(*f);
        QCOMPARE(script.LastText(), kOneAtATime[7]);
        QCOMPARE(script.LastText(), QStringLiteral("در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"));
        QCOMPARE(children(), 1);
        closeChildren();

        const int before = int(script.ShownDialogs().size());
        f = voucher(QStringLiteral("DS_ID = 21"));
        plusKey(*f);
        TSourceScreen* viewer = child();
        f = voucher(QStringLiteral("DS_ID = 22"));
        plusKey(*f);
        QCOMPARE(children(), 1);
        QCOMPARE(viewer->Log, QStringList{QStringLiteral("FilterSabt(21) [||]")});
        QCOMPARE(int(script.ShownDialogs().size()), before);
        closeChildren();

        // Cheque status changes, by the number and kind of the document the link's id names
        // (numbers and ids differ once a document was cancelled): kind 5 on the paid side,
        // kind 3 at list position 2, kind 6 at position 4; the open viewer is freed for the
        // new one, which goes with the voucher window.
        w->year(QStringLiteral(
            "DELETE FROM dbo.D_Csc; DELETE FROM dbo.H_Csc; DELETE FROM dbo.Cheqe; "
            "INSERT INTO dbo.Cheqe (Ch_AutoId, Ch_Type) OVERRIDING SYSTEM VALUE VALUES (1, '1'), (2, '0'), (3, '0'); "
            "INSERT INTO dbo.H_Csc (Id_Csc, Nu_Csc, CscKind) OVERRIDING SYSTEM VALUE VALUES (7, 1, 5), (8, 2, 3), (9, 3, 6); "
            "INSERT INTO dbo.D_Csc (CscId, Ch_AutoId) VALUES (7, 1), (8, 2), (9, 3)"));
        f = voucher(QStringLiteral("NuCsc = 7"));
        plusKey(*f);
        QPointer<TSourceScreen> paid = child();
        QCOMPARE(paid->Log, QStringList{QStringLiteral("InitFromAnotherForm(1,P,0) [||]")});
        auto g = voucher(QStringLiteral("NuCsc = 8"));
        plusKey(*g);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!paid);
        QCOMPARE(children(), 1);
        QPointer<TSourceScreen> received = child();
        QCOMPARE(received->Log, QStringList{QStringLiteral("InitFromAnotherForm(2,D,2) [||]")});
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(received);
        g.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!received);
        QCOMPARE(children(), 0);
        auto h = voucher(QStringLiteral("NuCsc = 9"));
        plusKey(*h);
        QCOMPARE(child()->Log, QStringList{QStringLiteral("InitFromAnotherForm(3,D,4) [||]")});
        h.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A database error while reading the receipt's type or the change's kind is shown, and
    // nothing opens.
    void databaseErrorOpensNothing()
    {
        qxtest::DialogScript script;
        for (const char* link : {"NuMoney = 3", "NuCsc = 7"}) {
            const QString table = QString::fromLatin1(link).startsWith(u"NuMoney") ? QStringLiteral("H_Vajh")
                                                                                     : QStringLiteral("H_Csc");
            auto f = voucher(QString::fromLatin1(link));
            w->year(QStringLiteral("ALTER TABLE dbo.%1 RENAME TO %1_away").arg(table));
            script.Clear();
            script.Answer(mrClose);
            plusKey(*f);
            w->year(QStringLiteral("ALTER TABLE dbo.%1_away RENAME TO %1").arg(table));
            QCOMPARE(script.ShownDialogs().size(), 1);
            QVERIFY2(script.LastText().contains(table, Qt::CaseInsensitive), qPrintable(script.LastText()));
            QCOMPARE(children(), 0);
        }
    }

    // What the drill-down calls is checked against a target once it is built (the start
    // writes the problems to the error log); stand-ins of unknown shape are not checked.
    void checkedAgainstBuiltTargets()
    {
        QCOMPARE(ArticleSourceStepProblems(), QStringList());
        RegisterScreen<TViewerBuilt>(QStringLiteral("TFView_DirectInsanad"));
        RegisterScreen<TChequeViewerLacking>(QStringLiteral("TFViewCheqe"));
        QCOMPARE(ArticleSourceStepProblems(),
                 QStringList{QStringLiteral("Action ArticleSource_NuCsc: TFViewCheqe has no routine InitFromAnotherForm")});
    }
};

QX_TEST_CLASS(TstArticleSource)
#include "tst_article_source.moc"
