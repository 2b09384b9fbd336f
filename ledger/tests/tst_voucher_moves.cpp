// The voucher window's merge, and its two choosing modes, as a person drives them through
// the menu, the grid's ticks and the shared dialog's destination page, working as the
// manager's own login (which may make no temporary table): merging into a new voucher and
// the refusals before and after the destination; copying three ticked articles of ten;
// transferring two ticked articles into one new second-set voucher, refused with nothing
// ticked before any voucher is made, and leaving nothing behind when a line is refused.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherStore.h"
#include "platform/grid/GridView.h"
#include "shell/UMainActions.h"
#include "shell/UShareForm.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace {

const QString kCash = QStringLiteral("1001000100001");
const QString kPayable = QStringLiteral("3001000200001");

// What the destination page showed when it was opened.
struct TSeen {
    QString title, proposed;
    int sanadKind = 0;
    QWidget* page = nullptr;
};

} // namespace

class TstVoucherMoves : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<int> len1{&TCompanyOptions::LvlLen1}, len2{&TCompanyOptions::LvlLen2}, len3{&TCompanyOptions::LvlLen3}, len4{&TCompanyOptions::LvlLen4};
    qxtest::Kept<QString> vis{&TSession::VisAcc};
    qxtest::Kept<quint8> flags{YearStateFlags};
    qxtest::Kept<TAccess> access{UserAccess};

    QString value(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    // A voucher numbered n with articles (code, side 0/1, amount, description).
    void voucher(int n, std::initializer_list<std::tuple<QString, int, int, QString>> articles = {})
    {
        w->year(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date, User_FDate) "
                               "VALUES (%1, localtimestamp(0), dbo.pdate(localtimestamp(0)))").arg(n));
        for (const auto& [code, side, amount, note] : articles)
            w->year(QStringLiteral("SELECT dbo.N_Sanad_Record((SELECT A_Num FROM dbo.HeadS WHERE M_Num = %1), '%2', %3, "
                                   "%4, NULL, NULL, '%5')").arg(n).arg(code).arg(side).arg(amount).arg(note));
    }
    // The articles of voucher n: "code:debit/credit:description", in entry order.
    QString articles(int n, const char* table = "dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num")
    {
        return value(QStringLiteral("SELECT coalesce(string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || '/' "
                                    "|| s.BESTAN::numeric(19,0) || ':' || s.NOTE, ' ' ORDER BY s.ID), '') FROM %1 "
                                    "WHERE h.M_Num = %2").arg(QString::fromLatin1(table)).arg(n));
    }
    std::unique_ptr<TFSanad> window(int n)
    {
        auto f = std::make_unique<TFSanad>();
        f->SEdit1->setText(QString::number(n));
        f->Show_Form();
        f->show();
        return f;
    }
    static void tick(TFSanad& f, std::initializer_list<int> rows)
    {
        QAbstractItemModel* m = f.DBGrid1->model();
        const int col = f.DBGrid1->ModelColumn(QStringLiteral("Selected"));
        for (int r : rows)
            QVERIFY(m->setData(m->index(r, col), Qt::Checked, Qt::CheckStateRole));
    }
    // The destination page: a new voucher numbered n (fresh), or the open voucher n picked
    // from the list, confirmed with its button and question as a person does.
    static qxtest::DialogScript::Action destination(int n, bool fresh, TSeen* seen = nullptr)
    {
        return [=](QDialog& d) {
            auto& f = dynamic_cast<TFShareForm&>(d);
            if (seen)
                *seen = TSeen{f.windowTitle(), f.CX_NewSanadForGhate->text(), f.SanadKind, f.cxPageControl1->currentWidget()};
            (fresh ? f.Rz_NewSanad : f.Rz_GheireGhate)->setChecked(true);
            (fresh ? f.CX_NewSanadForGhate : f.CXNUGGhate)->setText(QString::number(n));
            qxtest::DialogScript yes;
            yes.Answer(mrYes);
            f.B_GhateOkClick();
            QCOMPARE(yes.ShownDialogs().size(), 1);
        };
    }
    bool choosing(TFSanad& f, QWidget* page)
    {
        const int col = f.DBGrid1->ModelColumn(QStringLiteral("Selected"));
        const bool shown = col >= 0 && !f.DBGrid1->isColumnHidden(col);
        return f.Pc_Buttons->currentWidget() == page && shown == (page != f.Tb_Ghate)
               && f.KeyBar->isEnabled() == (page == f.Tb_Ghate);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("vmoves"));
        RegisterShareScreens();  // the shared dialog's voucher pages
        w->SignedIn(QStringLiteral("5000"));
        UserAccess.FSanad = TAccessForms::FullAccess;
        UserAccess.FSanad2 = TAccessForms::FullAccess;
        SetCompanyOption(&TCompanyOptions::LvlLen1, 1);
        SetCompanyOption(&TCompanyOptions::LvlLen2, 4);
        SetCompanyOption(&TCompanyOptions::LvlLen3, 8);
        SetCompanyOption(&TCompanyOptions::LvlLen4, 13);
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        YearStateFlags = 0;
        w->dm0.ThisYearIsActive = true;
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.EsSanad; DELETE FROM dbo.Sanad; "
                               "DELETE FROM dbo.HeadS; UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; "
                               "DELETE FROM dbo.HeadS2; DELETE FROM dbo.UsersActivity"));
    }

    // Merging: refused on an unbalanced, a final and an empty voucher before the
    // destination is asked; into the same number, and into a picked final voucher, after it;
    // into a new number, the voucher is made, shown, and the merge recorded.
    void merge()
    {
        voucher(1, {{kCash, 0, 100, QStringLiteral("نقد")}, {kPayable, 1, 100, QStringLiteral("بابت")}});
        voucher(2, {{kCash, 0, 100, QStringLiteral("نيمه")}});
        voucher(3, {{kCash, 0, 7, QStringLiteral("قطعي")}, {kPayable, 1, 7, QStringLiteral("قطعي")}});
        voucher(4);
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 3"));
        const struct {
            int number;
            QString message;
        } before[] = {{2, kMsgNotBalanced}, {3, kMsgAlreadyFixed}, {4, kMsgEmptyVoucher}};
        for (const auto& c : before) {
            auto f = window(c.number);
            qxtest::DialogScript script;
            f->A_Merge->trigger();
            QCOMPARE(script.Texts(), QStringList{c.message});
        }
        auto f = window(1);
        {
            qxtest::DialogScript script;
            script.Do(destination(1, true));
            f->Merge();
            QCOMPARE(script.LastText(), kMsgSameVoucher);
            script.Clear();
            script.Do(destination(3, false));
            f->Merge();
            QCOMPARE(script.LastText(), QStringLiteral("سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد"));
            QCOMPARE(f->H_M_Num, 1);
            QCOMPARE(count(QStringLiteral("dbo.HeadS")), 4);
        }
        qxtest::DialogScript script;
        TSeen seen;
        script.Do(destination(9, true, &seen)).Answer(mrClose);
        f->Merge();
        QCOMPARE(seen.title, kMergeCaption);
        QCOMPARE(seen.sanadKind, 1);
        QCOMPARE(seen.proposed, QStringLiteral("5"));
        QCOMPARE(script.LastText(), QStringLiteral("عمل انتفال سند با موفقيت انجام شد"));
        QCOMPARE(f->H_M_Num, 9);
        QCOMPARE(f->MsArticles.RecordCount(), 2);
        QCOMPARE(articles(9), kCash + QStringLiteral(":100/0:نقد ") + kPayable + QStringLiteral(":0/100:بابت"));
        QCOMPARE(articles(1), QString());
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 1 AND Ac_Desc = 'ادغام سند' AND Ref_Nu = '1->9'")), 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Copying: three ticked articles of ten into a new voucher, in grid order, through the
    // page "Tb_Copy"; entering is refused on a final and on an empty voucher and without
    // the right to change vouchers; a picked final voucher refuses and keeps the ticks.
    void copyThreeOfTen()
    {
        voucher(1);
        for (int i = 1; i <= 10; ++i)
            w->year(QStringLiteral("SELECT dbo.N_Sanad_Record((SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1), '%1', 0, %2, "
                                   "NULL, NULL, 'آرتیکل %2')").arg(kCash).arg(i));
        voucher(2, {{kCash, 0, 1, QStringLiteral("قطعي")}});
        voucher(3);
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 2"));
        {
            const struct {
                int number;
                bool change;
                QString message;
            } refusals[] = {{2, true, kMsgAlreadyFixed}, {3, true, kMsgEmptyVoucher}, {1, false, kMsgNoChangeRight}};
            for (const auto& r : refusals) {
                qxtest::Kept<TAccess> keep(UserAccess);
                if (!r.change)
                    UserAccess.FSanad = TAccessForms::ReadOnly;
                auto f = window(r.number);
                qxtest::DialogScript script;
                f->A_Copy->trigger();
                QCOMPARE(script.Texts(), QStringList{r.message});
                QVERIFY(f->Choosing() == TFSanad::TChoosing::None && !f->A_Copy->isChecked());
                QVERIFY(choosing(*f, f->Tb_Ghate));
            }
        }
        auto f = window(1);
        f->A_Copy->trigger();
        QVERIFY(f->Choosing() == TFSanad::TChoosing::Copy && f->A_Copy->isChecked());
        QVERIFY(choosing(*f, f->Tb_Copy));
        // Esc is the page's return; the menu item again enters.
        QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
        QVERIFY(f->isVisible() && choosing(*f, f->Tb_Ghate) && !f->A_Copy->isChecked());
        f->A_Copy->trigger();
        tick(*f, {1, 4, 8});
        {
            qxtest::DialogScript script;
            script.Do(destination(2, false));
            f->B_CopyArticles->click();
            QCOMPARE(script.LastText(), kMsgCopySanadFixed);
            QVERIFY(choosing(*f, f->Tb_Copy));
            QCOMPARE(f->TickedArticles().size(), 3);
        }
        qxtest::DialogScript script;
        TSeen seen;
        script.Do(destination(12, true, &seen)).Answer(mrClose);
        f->B_CopyArticles->click();
        QCOMPARE(seen.title, kMsgCopySanadCaption);
        QCOMPARE(seen.sanadKind, 1);
        QCOMPARE(script.LastText(), kMsgCopySanadDone);
        QCOMPARE(articles(12), QStringLiteral("%1:2/0:آرتیکل 2 %1:5/0:آرتیکل 5 %1:9/0:آرتیکل 9").arg(kCash));
        QCOMPARE(count(QStringLiteral("dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE h.M_Num = 1")), 10);
        QCOMPARE(f->H_M_Num, 12);
        QVERIFY(f->Choosing() == TFSanad::TChoosing::None && choosing(*f, f->Tb_Ghate));
        QCOMPARE(count(QStringLiteral("dbo.UsersActivity WHERE Ac_Kind = 1 AND Ac_Desc = 'کپی اسناد' AND Ref_Nu = '1->12'")), 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Transferring: two ticked articles of a final voucher into one new second-set voucher
    // on the page "Tb_Enteghal"; with nothing ticked the transfer is refused and no
    // voucher is made; a line the second set refuses leaves neither voucher nor lines;
    // entering is refused without the second set's change right.
    void transferTwoIntoOneVoucher()
    {
        voucher(1, {{kCash, 0, 40, QStringLiteral("نقد")}, {kPayable, 1, 40, QStringLiteral("بابت")},
                    {kCash, 0, 5, QStringLiteral("ديگر")}});
        w->year(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
                               "SELECT A_Num, '%1', true, 0, 0, 'صفر' FROM dbo.HeadS WHERE M_Num = 1; "
                               "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 1").arg(kPayable));
        {
            qxtest::Kept<TAccess> keep(UserAccess);
            UserAccess.FSanad2 = TAccessForms::ReadOnly;
            auto f = window(1);
            qxtest::DialogScript script;
            f->A_Transfer->trigger();
            QCOMPARE(script.Texts(), QStringList{kMsgNoChangeRight});
            QVERIFY(f->Choosing() == TFSanad::TChoosing::None);
        }
        auto f = window(1);
        QVERIFY(f->A_Transfer->isVisible());
        f->A_Transfer->trigger();
        QVERIFY(f->Choosing() == TFSanad::TChoosing::Transfer && choosing(*f, f->Tb_Enteghal));
        // Grid order: debits first (40, 5), then credits (40, 0).
        {
            qxtest::DialogScript script;
            script.Do(destination(1, true));
            f->B_TransferArticles->click();
            QCOMPARE(script.LastText(), kMsgNothingToTransfer);
            QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 0);
            QVERIFY(choosing(*f, f->Tb_Enteghal));
            // A line the second set refuses (the zero amount) after one it takes.
            tick(*f, {0, 3});
            script.Clear();
            script.Do(destination(1, true));
            f->B_TransferArticles->click();
            QVERIFY2(script.LastText().startsWith(kMsgOperationDbError), qPrintable(script.LastText()));
            QCOMPARE(count(QStringLiteral("dbo.HeadS2")) + count(QStringLiteral("dbo.Sanad2")), 0);
            QVERIFY(choosing(*f, f->Tb_Enteghal));
        }
        f->A_Transfer->trigger();
        QVERIFY(choosing(*f, f->Tb_Ghate));
        f->A_Transfer->trigger();
        tick(*f, {0, 2});
        qxtest::DialogScript script;
        TSeen seen;
        script.Do(destination(1, true, &seen)).Answer(mrClose);
        f->B_TransferArticles->click();
        QCOMPARE(seen.title, kTransferCaption);
        QCOMPARE(seen.sanadKind, 2);
        QCOMPARE(seen.proposed, QStringLiteral("1"));
        QCOMPARE(script.LastText(), kMsgTransferDone);
        QCOMPARE(count(QStringLiteral("dbo.HeadS2")), 1);
        QCOMPARE(articles(1, "dbo.Sanad2 s JOIN dbo.HeadS2 h ON h.A_Num = s.Num"),
                 kCash + QStringLiteral(":40/0:نقد ") + kPayable + QStringLiteral(":0/40:بابت"));
        QCOMPARE(value(QStringLiteral("SELECT T_BEDEH::numeric(19,0) || '/' || T_BESTAN::numeric(19,0) || ' ' || Balance "
                                      "FROM dbo.HeadS2")),
                 QStringLiteral("40/40 true"));
        // The articles stay in the main voucher; the mode is left.
        QCOMPARE(count(QStringLiteral("dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE h.M_Num = 1")), 4);
        QVERIFY(f->Choosing() == TFSanad::TChoosing::None && choosing(*f, f->Tb_Ghate));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstVoucherMoves)
#include "tst_voucher_moves.moc"
