// The automatic-posting viewer as a user drives it: each kind's list over its date range
// (a posting on the to date itself, late in the day, listed), the default range by the
// company's report option, FilterSabt on a posting inside and outside the range, deleting
// with each refusal (no right, a year that takes no changes, a posting sent to the centre,
// a final voucher) and with its activity, Del_DirectSanad's rights on the server, and the
// edit dialog given its fields, page, routine and controls by name.

#include "LedgerFixture.h"
#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UFast.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UView_DirectInsanad.h"
#include "platform/grid/GridView.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace qxtest;

namespace {

// The treasury's edit dialog as far as the viewer reaches it: its page control and pages,
// the controls it fills, and the fields and routines it sets and calls, recorded.
class DirectEditStandIn : public QWidget, public TStepTaker {
public:
    static inline QStringList taken;
    explicit DirectEditStandIn(QWidget* owner) : QWidget(owner)
    {
        taken.clear();
        auto* pages = new QStackedWidget(this);
        pages->setObjectName(QStringLiteral("Notebook1"));
        for (const char* page : {"Tb_HD", "Tb_S2B", "Tb_B2B", "Tb_B2S", "Tb_S2S", "Tb_H2H"}) {
            auto* p = new QWidget(pages);
            p->setObjectName(QString::fromLatin1(page));
            pages->addWidget(p);
        }
        for (const char* c : {"LU_MoeinCode", "LbMoeinCode", "LbCodeTarafHesab", "LbNameTarafHesab", "Date", "cxCurrencyEdit1",
                              "Fish", "EdNote", "Cx_BCost", "PBCost", "BE_Hesab1", "BE_Hesab2", "Hesab1", "Hesab2", "HDate",
                              "HPrice", "HFish", "HDesc"})
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(c));
    }
    void TakeStep(const TScreenStep& step) override
    {
        taken << (step.kind == TScreenStep::Call ? step.target + QStringLiteral("()")
                                                 : step.target + u'=' + step.Value().toString());
    }
    QString text(const char* child) const { return findChild<QLineEdit*>(QString::fromLatin1(child))->text(); }
};

} // namespace

class TstDirectPostings : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    static QString numbers(db::DataSet& ds) { return FieldValues(ds, u"D_Nu"); }
    // One automatic posting as the treasury writes it: its row, its link and its two
    // articles in voucher `voucher` (0: the option's choice); its DS_ID.
    int posting(const char* kind, int nu, const QString& date, int price, int voucher = 0)
    {
        const int id = co().ExecScalar(QStringLiteral("INSERT INTO dbo.DirectInSanad (D_Kind, D_Nu, D_Date, D_Price, Bank_Cost, "
                                                      "D_Note, D_Nubarge, Acc_Bedeh, Acc_Bestan) VALUES ('%1', %2, '%3', %4, "
                                                      "1500, 'پرداخت %2', 'F-%2', '%5', '%6') RETURNING DS_ID")
                                           .arg(QString::fromLatin1(kind))
                                           .arg(nu)
                                           .arg(date)
                                           .arg(price)
                                           .arg(kPayable, kCash))
                           .toInt();
        const qint64 link = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('DS', %1, '%2')").arg(id).arg(nu)).toLongLong();
        const QString post = QStringLiteral(
                                 "SELECT A_Num FROM dbo._PostArticles(%1, %2, '%3', ARRAY[ROW('%4', 0, %5, 'x', NULL, 'debit')::dbo.PostLine, "
                                 "ROW('%6', 1, %5, 'x', NULL, 'credit')::dbo.PostLine]) WHERE Status = 1")
                                 .arg(link)
                                 .arg(voucher)
                                 .arg(date)
                                 .arg(kPayable)
                                 .arg(price)
                                 .arg(kCash);
        const int aNum = co().ExecScalar(post).toInt();
        co().ExecSQL(QStringLiteral("UPDATE dbo.DirectInSanad SET Sanad_A_Num = %1, IdLinkNumber = %2 WHERE DS_ID = %3")
                         .arg(aNum)
                         .arg(link)
                         .arg(id));
        return id;
    }
    void emptyPostings()
    {
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.DirectInSanad"));
        EmptyVoucherStore(co());
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true"));   // a voucher each
    }
    static void range(TFView_DirectInsanad& f, const char* from, const char* to)
    {
        f.E_From->SetDate(QString::fromLatin1(from));
        f.E_To->SetDate(QString::fromLatin1(to));
    }
    int currentId(TFView_DirectInsanad& f) { return f.MsList.IsEmpty() ? 0 : f.MsList.FieldByName(u"DS_ID").AsInteger(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("direct"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_Direct_Hazineh", "FR_Direct_Daramad", "F_SabtS2B", "F_SabtB2B", "F_SabtB2S",
                                             "F_SabtS2S", "F_SabtH2H"});
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        sys::Clock::SetFixed(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));   // 1403/02/01
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        w.reset();
    }

    // Every kind lists its own rows of the range, by posting; the range's last day is
    // whole; the title and the pressed button follow the kind.
    void eachKindByItsRange()
    {
        emptyPostings();
        int nu = 0;
        for (const TDirectKind& k : DirectKinds()) {
            const QByteArray code = k.code.toLatin1();
            posting(code.constData(), ++nu, QStringLiteral("2024-04-04 12:00"), 100);   // 1403/01/16: before
            posting(code.constData(), ++nu, QStringLiteral("2024-04-05 00:00"), 200);   // the from date
            posting(code.constData(), ++nu, QStringLiteral("2024-04-10 23:59:30"), 300);   // the to date, late
            posting(code.constData(), ++nu, QStringLiteral("2024-04-11 00:00"), 400);   // after
        }
        posting("PV", 100, QStringLiteral("2024-04-06"), 50);
        TFView_DirectInsanad f;
        QCOMPARE(f.Current(), nullptr);   // nothing until a kind is chosen
        range(f, "1403/01/17", "1403/01/22");
        nu = 0;
        for (int i = 0; i < DirectKinds().size(); ++i) {
            const TDirectKind& k = DirectKinds()[i];
            QTest::keyClick(&f, Qt::Key(k.key), Qt::ControlModifier);
            QCOMPARE(f.Current(), &k);
            QCOMPARE(f.L_Title->text(), k.title);
            QVERIFY(f.B_Kinds[i]->isChecked());
            QCOMPARE(numbers(f.MsList), QStringLiteral("%1 %2").arg(nu + 2).arg(nu + 3));
            nu += 4;
        }
        // The names of the accounts, the voucher's number and the Solar date.
        f.MsList.First();
        QCOMPARE(f.MsList.FieldByName(u"S_Date").AsString(), QStringLiteral("1403/01/17"));
        QCOMPARE(f.MsList.FieldByName(u"Bedeh_Name").AsString(),
                 text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(kPayable)));
        QCOMPARE(f.MsList.FieldByName(u"M_Num").AsInteger(),
                 co().ExecScalar(QStringLiteral("SELECT h.M_Num FROM dbo.DirectInSanad d JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num "
                                                "WHERE d.DS_ID = %1").arg(currentId(f))).toInt());
        // The filter button and Enter in the to box read the range again.
        f.E_To->SetDate(QStringLiteral("1403/01/23"));
        f.B_Filter->click();
        QCOMPARE(numbers(f.MsList), QStringLiteral("26 27 28"));
        range(f, "1403/01/17", "1403/01/17");
        QTest::keyClick(f.E_To, Qt::Key_Return);
        QCOMPARE(numbers(f.MsList), QStringLiteral("26"));

        // The seven buttons share the width.
        f.resize(1260, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (QPushButton* b : f.B_Kinds) {
            QVERIFY(std::abs(b->width() - (f.width() / 7 - 8)) <= 4);   // inside the window's margins
            QCOMPARE(b->width(), f.B_Kinds.first()->width());
            QVERIFY(b->geometry().left() >= 0 && b->geometry().right() < f.width());
        }
        range(f, "1403/01/17", "1403/01/22");
        f.LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh);
        qxtest::SaveScreenshot(f, QStringLiteral("screen-direct-postings"));
        // Enter in the from box moves to the to box.
        f.activateWindow();
        f.E_From->setFocus();
        QTest::keyClick(f.E_From, Qt::Key_Return);
        QTRY_VERIFY(f.E_To->hasFocus());
    }

    // The range the window opens with: to today, from the year's first day ("BY") or so
    // many days before today.
    void defaultRange()
    {
        Kept<QString> kind(&TCompanyOptions::RepAccount_BdateKind);
        Kept<int> days(&TCompanyOptions::RepAccount_DayAgo);
        SetCompanyOption(&TCompanyOptions::RepAccount_BdateKind, QStringLiteral("BY"));
        {
            TFView_DirectInsanad f;
            QCOMPARE(f.E_To->Date(), QStringLiteral("1403/02/01"));
            QCOMPARE(f.E_From->Date(), DateToFarsiStr(YearBeginDate.date()));
        }
        SetCompanyOption(&TCompanyOptions::RepAccount_BdateKind, QStringLiteral("DA"));
        SetCompanyOption(&TCompanyOptions::RepAccount_DayAgo, 10);
        TFView_DirectInsanad f;
        QCOMPARE(f.E_From->Date(), QStringLiteral("1403/01/22"));
        QCOMPARE(f.E_To->Date(), QStringLiteral("1403/02/01"));
    }

    // FilterSabt: the posting's list with it selected; outside the range the list without
    // it; a posting not there, or of the cashiers' kind, loads nothing.
    void filterSabt()
    {
        emptyPostings();
        const int a = posting("TD", 1, QStringLiteral("2024-04-08"), 100);
        const int b = posting("TD", 2, QStringLiteral("2024-04-09"), 200);
        const int old = posting("TD", 3, QStringLiteral("2024-03-25"), 300);   // 1403/01/06
        const int pv = posting("PV", 1, QStringLiteral("2024-04-08"), 50);
        Q_UNUSED(a);
        TFView_DirectInsanad f;
        range(f, "1403/01/17", "1403/02/01");
        f.FilterSabt(pv);
        QCOMPARE(f.Current(), nullptr);
        f.FilterSabt(987654);
        QCOMPARE(f.Current(), nullptr);
        f.FilterSabt(b);
        QCOMPARE(f.Current()->code, QStringLiteral("TD"));
        QCOMPARE(currentId(f), b);
        QCOMPARE(f.Grid->currentIndex().row(), 1);
        f.FilterSabt(old);
        QCOMPARE(numbers(f.MsList), QStringLiteral("1 2"));
        QVERIFY(currentId(f) != old);
        // Back from the edit dialog (the window activated again): the list is read again,
        // on the row it stood on.
        QVERIFY(f.MsList.Locate(u"DS_ID", QVariantList{b}));
        posting("TD", 4, QStringLiteral("2024-04-10"), 400);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&f, &activate);
        QCOMPARE(currentId(f), b);
        QCOMPARE(numbers(f.MsList), QStringLiteral("1 2 4"));
    }

    // Deleting: the right first, the row, the year, the centre, the question, then the
    // procedure's own refusal; a success takes the articles and the link with the row and
    // is recorded with the kind's text.
    void deleting()
    {
        emptyPostings();
        const int first = posting("TH", 7, QStringLiteral("2024-04-08"), 100);
        const int second = posting("TH", 8, QStringLiteral("2024-04-09"), 200);
        TFView_DirectInsanad f;
        range(f, "1403/01/17", "1403/02/01");
        DialogScript script;
        // No row.
        f.LoadKind(KindOfFormDirectSabtInSanad::Fs_Daramad);
        QTest::keyClick(&f, Qt::Key_Delete);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("داده اي براي حذف وجود ندارد")});
        f.LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh);
        QVERIFY(f.MsList.Locate(u"DS_ID", QVariantList{first}));
        {
            // A year that takes no changes: its text before any question.
            Kept<quint8> closed(YearStateFlags);
            YearStateFlags = kYearNextCreated;
            script.Clear();
            QTest::keyClick(&f, Qt::Key_Delete);
            QCOMPARE(script.Texts(), QStringList{kMsgYearClosed});
        }
        // Sent to the centre.
        co().ExecSQL(QStringLiteral("UPDATE dbo.DirectInSanad SET SDtoCnt = true WHERE DS_ID = %1").arg(first));
        script.Clear();
        f.DeleteCurrent();
        QCOMPARE(script.Texts(),
                 QStringList{QStringLiteral("اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل حذف نمی باشد")});
        co().ExecSQL(QStringLiteral("UPDATE dbo.DirectInSanad SET SDtoCnt = NULL WHERE DS_ID = %1").arg(first));
        // No to the question.
        script.Clear();
        script.Answer(mrNo);
        f.DeleteCurrent();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
        // A final voucher.
        const int voucherOfFirst = co().ExecScalar(QStringLiteral("SELECT h.M_Num FROM dbo.DirectInSanad d JOIN dbo.HeadS h "
                                                                  "ON h.A_Num = d.Sanad_A_Num WHERE d.DS_ID = %1").arg(first)).toInt();
        QCOMPARE(Call(co(), QStringLiteral("Sodore_Sanad;1"), {{"M_Num", voucherOfFirst}, {"Mes", 0}}, "Mes").toInt(), 1);
        script.Clear();
        script.Answer(mrYes).Accept();
        f.DeleteCurrent();
        QCOMPARE(script.Texts().last(), QStringLiteral("سند حاوي ثبت مورد نظر قطعي شده است."));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad")), QStringLiteral("2"));
        // A success: the articles and the link go with the row; the list is read again.
        QVERIFY(f.MsList.Locate(u"DS_ID", QVariantList{second}));
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.DirectInSanad WHERE DS_ID = %1").arg(second));
        script.Clear();
        script.Answer(mrYes).Accept();
        f.B_Delete->click();
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف هستيد ؟"),
                                              QStringLiteral("حذف ثبت مستقيم در سند با موفقيت انجام شد ")}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Act_Code = %1").arg(link)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE LinkId = %1").arg(link)), QStringLiteral("0"));
        QCOMPARE(numbers(f.MsList), QStringLiteral("7"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu FROM dbo.UsersActivity "
                                     "ORDER BY RowId DESC LIMIT 1")),
                 QStringLiteral("3: ثبت هزينه:8"));

        // With the view right but not the delete right: the list, then the refusal.
        w->LoggedIn(QStringLiteral("5001"), {"FR_Direct_Hazineh.FA_View"});
        TFView_DirectInsanad g;
        range(g, "1403/01/17", "1403/02/01");
        QVERIFY(g.LoadKind(KindOfFormDirectSabtInSanad::Fs_Hazineh));
        QCOMPARE(numbers(g.MsList), QStringLiteral("7"));
        script.Clear();
        g.DeleteCurrent();
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        // Without the view right nothing is listed.
        script.Clear();
        QVERIFY(!g.LoadKind(KindOfFormDirectSabtInSanad::Fs_Daramad));
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(g.Current()->code, QStringLiteral("TH"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_Direct_Hazineh", "FR_Direct_Daramad", "F_SabtS2B", "F_SabtB2B", "F_SabtB2S",
                                             "F_SabtS2S", "F_SabtH2H"});
    }

    // On the server: the kind's delete or edit right; a kind the viewer does not handle and
    // a posting not there are -1.
    void deleteRightsOnTheServer()
    {
        emptyPostings();
        posting("BB", 1, QStringLiteral("2024-04-08"), 100);
        posting("BB", 2, QStringLiteral("2024-04-08"), 100);
        posting("PV", 1, QStringLiteral("2024-04-08"), 100);
        const auto call = [](db::Connection& c, const char* kind, int nu) {
            return Call(c, QStringLiteral("Del_DirectSanad;1"), {{"D_Kind", QString::fromLatin1(kind)}, {"D_Nu", nu}}).toInt();
        };
        {
            auto other = w->UserSession(QStringLiteral("5321"), {QStringLiteral("120303"), QStringLiteral("120318")});
            QCOMPARE(Raised([&] { call(*other, "BB", 1); }), QStringLiteral("42501"));
        }
        {
            auto editor = w->UserSession(QStringLiteral("5322"), {QStringLiteral("120320")});
            QCOMPARE(call(*editor, "BB", 1), 1);
        }
        auto remover = w->UserSession(QStringLiteral("5323"), {QStringLiteral("120319")});
        QCOMPARE(call(*remover, "bb ", 2), 1);
        QCOMPARE(call(*remover, "BB", 2), -1);
        QCOMPARE(call(*remover, "PV", 1), -1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(D_Kind, ' ') FROM dbo.DirectInSanad")), QStringLiteral("PV"));
        remover.reset();
    }

    // Each kind's shipped template prints the posting the viewer names by its DS_ID.
    void templates()
    {
        emptyPostings();
        SetupReportEngine();
        for (const TDirectKind& k : DirectKinds()) {
            const int id = posting(k.code.toLatin1().constData(), 9, QStringLiteral("2024-04-08"), 4321);
            report::Report r;
            QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/") + k.reportGroup + QStringLiteral(".fr3"))),
                     qPrintable(r.LastError()));
            r.SetConnection(&co());
            r.Params(QStringLiteral("DirectSanad")).ByName(QStringLiteral("D_NU")).SetAsInteger(id);
            QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
            QStringList printed;
            for (const report::PreparedItem& i : r.Prepared().pages.first().items)
                if (i.name == u"MNu" || i.name == u"MDate" || i.name == u"MPrice")
                    printed << i.text;
            QCOMPARE(printed, (QStringList{QStringLiteral("شماره ثبت : 9"), QStringLiteral("تاريخ : 1403/01/20"),
                                           QStringLiteral("مبلغ : 4321 ريال")}));
        }
    }

    // Editing: off while the treasury's dialog is not built; then the dialog is given the
    // posting by name; refused without the right and for a posting sent to the centre.
    void editing()
    {
        emptyPostings();
        const int id = posting("TH", 5, QStringLiteral("2024-04-08 09:30"), 1250);
        {
            TFView_DirectInsanad f;
            QVERIFY(!f.B_Edit->isEnabled());
        }
        RegisterForm(kDirectEditDialog, [](QWidget* owner) -> QWidget* { return new DirectEditStandIn(owner); });
        TFView_DirectInsanad f;
        QVERIFY(f.B_Edit->isEnabled());
        range(f, "1403/01/17", "1403/02/01");
        f.resize(1260, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.FilterSabt(id);
        QTest::keyClick(&f, Qt::Key_F4);
        DirectEditStandIn* dlg = nullptr;
        for (QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* d = dynamic_cast<DirectEditStandIn*>(c))
                dlg = d;
        QVERIFY(dlg);
        QVERIFY(dlg->isWindow() && dlg->isVisible());
        const QString mNum = text(QStringLiteral("SELECT h.M_Num FROM dbo.DirectInSanad d JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num "
                                                 "WHERE d.DS_ID = %1").arg(id));
        QCOMPARE(DirectEditStandIn::taken, (QStringList{QStringLiteral("SelectedSanad=") + mNum, QStringLiteral("SelectedNu=5"),
                                                       QStringLiteral("DPrice=1250"), QStringLiteral("FormKind=0"),
                                                       QStringLiteral("CreateHazineDetail()"), QStringLiteral("DKind=TH"),
                                                       QStringLiteral("DNU=5")}));
        QCOMPARE(dlg->findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("Tb_HD"));
        QCOMPARE(dlg->text("LU_MoeinCode"), kPayable);
        QCOMPARE(dlg->text("LbCodeTarafHesab"), kCash);
        QCOMPARE(dlg->text("Date"), QStringLiteral("1403/01/20"));
        QCOMPARE(dlg->text("cxCurrencyEdit1"), QStringLiteral("1250"));
        QCOMPARE(dlg->text("Fish"), QStringLiteral("F-5"));
        QCOMPARE(dlg->text("EdNote"), QStringLiteral("پرداخت 5"));
        QCOMPARE(dlg->text("Cx_BCost"), QStringLiteral("1500"));
        dlg->close();
        // An income takes the sides the other way round and hides the bank charge; an
        // account-to-account transfer names its source (credit) side first.
        TRecord row{{QStringLiteral("Acc_Bedeh"), QStringLiteral("D")}, {QStringLiteral("Acc_Bestan"), QStringLiteral("C")},
                    {QStringLiteral("Bedeh_Name"), QStringLiteral("DN")}, {QStringLiteral("Bestan_Name"), QStringLiteral("CN")}};
        const auto texts = [&](KindOfFormDirectSabtInSanad kind) {
            QStringList out;
            for (const TDirectKind& k : DirectKinds())
                if (k.kind == kind)
                    for (const TScreenStep& s : DirectEditSteps(k, row))
                        if (s.kind == TScreenStep::Text || s.kind == TScreenStep::Hide)
                            out << s.target + u'=' + s.Value().toString();
            return out.mid(0, 4) + out.filter(QStringLiteral("PBCost"));
        };
        QCOMPARE(texts(KindOfFormDirectSabtInSanad::Fs_Daramad),
                 (QStringList{"LU_MoeinCode=C", "LbMoeinCode=C", "LbCodeTarafHesab=D", "LbNameTarafHesab=DN", "PBCost="}));
        QCOMPARE(texts(KindOfFormDirectSabtInSanad::FS_Hesab), (QStringList{"BE_Hesab1=CN", "BE_Hesab2=DN", "Hesab1=C", "Hesab2=D"}));

        DialogScript script;
        co().ExecSQL(QStringLiteral("UPDATE dbo.DirectInSanad SET SDtoCnt = true WHERE DS_ID = %1").arg(id));
        f.Reload();
        f.EditCurrent();
        QCOMPARE(script.Texts(),
                 QStringList{QStringLiteral("اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل اصلاح نمی باشد")});
        w->LoggedIn(QStringLiteral("5001"), {"FR_Direct_Hazineh.FA_View", "FR_Direct_Hazineh.FA_Del"});
        script.Clear();
        f.EditCurrent();
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        w->LoggedIn(QStringLiteral("5001"), {"FR_Direct_Hazineh", "FR_Direct_Daramad", "F_SabtS2B", "F_SabtB2B", "F_SabtB2S",
                                             "F_SabtS2S", "F_SabtH2H"});
    }
};

QX_TEST_CLASS(TstDirectPostings)
#include "tst_direct_postings.moc"
