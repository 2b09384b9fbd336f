// Component goods: a new component made and linked in one unit of work with its code in
// the master's section, its stock rows in the master's warehouses and its visibility grant
// (and nothing of it when the link is refused); the rate of a component under two masters
// (a change is this master's only); the link of an existing goods item through the goods
// tree picker (a stand-in that checks what it is given), refused for the master's unit and
// twice; the removal; the rights.

#include "core/UAccess.h"
#include "core/UGoodsTreePeer.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/UKala.h"
#include "goods/UKalaSector.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The goods tree picker's stand-in: it keeps what it was given and answers the code set.
QStringList gPickerGiven;
QString gPickerAnswer;
bool standInPick(QWidget*, const TGoodsTreeRequest& r, TGoodsTreeResult& result)
{
    gPickerGiven = {r.Page, QString::number(int(r.ShowFormType.CanSelectedType)), r.ShowFormType.A_code};
    result.KalaOnly.K_code = gPickerAnswer;
    return true;
}

} // namespace

class TstKalaSector : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString links()
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(MasterCode || '>' || SectorCode || '=' || SectorRate::numeric(10,3), ',' "
                                   "ORDER BY MasterCode, SectorCode), '') FROM dbo.KalaSector"));
    }
    void open(TFKalaSector& f, const QString& master, int unit)
    {
        f.setProperty("Selected_KCode", master);
        f.setProperty("KalaName", text(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId WHERE K_Code = '%1'").arg(master)));
        f.setProperty("MasterU_Code", unit);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }
    // Fills the entry dialog: the unit (0: left), the rate, the name (empty: as it is).
    static qxtest::DialogScript::Action entry(int unit, QString rate, QString name = {}, QStringList* seen = nullptr)
    {
        return [=](QDialog& d) {
            auto& e = dynamic_cast<TFKalaSector_NE&>(d);
            if (seen)
                *seen = {e.L_Title->text(), e.Cx_Name->text(), QString::number(e.LookupUnit1->isEnabled()),
                         QString::number(e.Cx_Name->isEnabled()), QString::number(e.LookupUnit1->count())};
            if (unit)
                QVERIFY(e.LookupUnit1->SetKeyValue(unit));
            e.Cx_Nerkh->setText(rate);
            if (!name.isEmpty())
                e.Cx_Name->setText(name);
            e.Confirm();
        };
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kalasector"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala", "F_SectorKala", "F_Unit"});
        RegisterKalaSectorScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        w->year(QStringLiteral(
            "DELETE FROM dbo.KalaSector; DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.GI_Kala;"
            "DELETE FROM dbo.Unit1; DELETE FROM dbo.AnbarID WHERE A_Code IN ('101', '102');"
            "UPDATE dbo.Users SET Vi_Kala = '12-004-00000007,12-004-00000008' WHERE User_code = '5000';"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'w101'), ('102', 'w102');"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12004', 'نوشیدنی', '12', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'کارتن'), (2, 'بسته'), (3, 'عدد');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, CtrMojodi, Exp_Flag, K_ProviderKind) VALUES"
            " ('12-004-00000007', 'آب معدنی', '12004', 1, true, true, 'I'),"
            " ('12-004-00000008', 'دوغ', '12004', 1, false, false, 'I'),"
            " ('12-004-00000009', 'بطری', '12004', 3, false, false, 'I'),"
            " ('12-004-00000010', 'کارتن خالی', '12004', 1, false, false, 'I');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12-004-00000007'), ('102', '12-004-00000007')"));
    }

    // From the goods screen's operations menu: made on the focused goods item, its name and
    // its unit.
    void fromTheGoodsScreen()
    {
        qxtest::Kept<bool> active(FDM0->ThisYearIsActive);
        FDM0->ThisYearIsActive = true;
        qxtest::DialogScript script;
        TFKala k;
        QVERIFY(k.TKalaId.Locate(u"K_Code", QStringLiteral("12-004-00000009")));
        QVERIFY(k.Item(QStringLiteral("A_Sector"))->isEnabled());
        QString seen;
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TFKalaSector&>(d);
            seen = s.MasterKalaCode + u'|' + QString::number(s.MasterU_Code) + u'|' + s.KalaName->text();
            d.reject();
        });
        k.Item(QStringLiteral("A_Sector"))->trigger();
        QCOMPARE(seen, QStringLiteral("12-004-00000009|3|بطری"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F2: the new component's code follows the section's last, its stock rows are the
    // master's warehouses, its flags the master's, it is kept out of the invoice search,
    // linked with its rate and given to the user's goods list, all at once.
    void newComponent()
    {
        qxtest::Kept<bool> vis(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> def(&TCompanyOptions::VKalaDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VKalaDef, QStringLiteral("N"));
        TFKalaSector f;
        open(f, QStringLiteral("12-004-00000007"), 1);
        QCOMPARE(f.L_UnitName->text(), QStringLiteral("کارتن"));
        qxtest::DialogScript script;
        QStringList seen;
        script.Do(entry(2, QStringLiteral("12"), QStringLiteral("آب معدنی - بسته"), &seen)).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(seen, (QStringList{"انتخاب واحد جز براي كالاي  آب معدنی", "آب معدنی", "1", "1", "2"}));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgSectorAssigned}));
        QCOMPARE(f.New_Code, QStringLiteral("12-004-00000011"));
        QCOMPARE(text(QStringLiteral("SELECT K_Name1 || ':' || U_Code1 || ':' || CtrMojodi || ':' || Exp_Flag || ':' || "
                                     "VisibilityOnFactorSearch || ':' || K_GI FROM dbo.KalaId WHERE K_Code = '12-004-00000011'")),
                 QStringLiteral("آب معدنی - بسته:2:true:true:false:12004"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code, ',' ORDER BY A_Code) FROM dbo.Inventory WHERE K_Code = '12-004-00000011'")),
                 QStringLiteral("101,102"));
        QCOMPARE(links(), QStringLiteral("12-004-00000007>12-004-00000011=12.000"));
        QCOMPARE(text(QStringLiteral("SELECT Vi_Kala FROM dbo.Users WHERE User_code = '5000'")),
                 QStringLiteral("12-004-00000007,12-004-00000008,12-004-00000011"));
        QCOMPARE(qxtest::Column(f.MsSector, u"SectorCode"), QStringList{"12-004-00000011"});

        // The link refused (a rate of 0): the goods item and its grant are not kept either.
        script.Clear();
        script.Do(entry(3, QStringLiteral("0"), QStringLiteral("آب معدنی - عدد"))).Answer(mrClose);
        f.NewComponent();
        QCOMPARE(script.Texts(), (QStringList{"", "خطا در ذخيره داده ي جديد در پايگاه"}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-004-00000012'")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT Vi_Kala FROM dbo.Users WHERE User_code = '5000'")),
                 QStringLiteral("12-004-00000007,12-004-00000008,12-004-00000011"));
        // A name taken: the creation's own message, nothing written.
        script.Clear();
        script.Do(entry(3, QStringLiteral("6"), QStringLiteral("دوغ"))).Answer(mrClose);
        f.NewComponent();
        QCOMPARE(script.Texts(), (QStringList{"", "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد"}));
        QCOMPARE(links(), QStringLiteral("12-004-00000007>12-004-00000011=12.000"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // One component under two masters: a rate changed under one stays under the other;
    // removing a link keeps the goods item.
    void ratesUnderTwoMasters()
    {
        exec(QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES "
                            "('12-004-00000007', '12-004-00000009', 24), ('12-004-00000008', '12-004-00000009', 6)"));
        TFKalaSector f;
        open(f, QStringLiteral("12-004-00000007"), 1);
        qxtest::DialogScript script;
        QStringList seen;
        script.Do(entry(0, QStringLiteral("12.5"), {}, &seen)).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(seen.mid(1, 3), (QStringList{"بطری", "0", "0"}));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgSectorRateChanged}));
        QCOMPARE(links(), QStringLiteral("12-004-00000007>12-004-00000009=12.500,12-004-00000008>12-004-00000009=6.000"));
        script.Clear();
        script.Answer(mrNo).Answer(mrYes).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F3);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف ارتباط اين کالا با کالاي اصلي هستيد؟",
                                              "آيا مطمئن به حذف ارتباط اين کالا با کالاي اصلي هستيد؟", kMsgSectorRemoved}));
        QCOMPARE(links(), QStringLiteral("12-004-00000008>12-004-00000009=6.000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-004-00000009'")), QStringLiteral("1"));
        QCOMPARE(f.MsSector.RecordCount(), 0);
    }

    // Linking an existing goods item: nothing while the tree picker is not registered; the
    // stand-in is given the goods-only page; the master's unit is refused, a second link
    // of the same component too.
    void linkExisting()
    {
        TFKalaSector f;
        open(f, QStringLiteral("12-004-00000007"), 1);
        qxtest::DialogScript script;
        const auto kept = GoodsTreePeer().pick;
        if (!GoodsTreePeer().pick) {
            f.H_Assign->click();
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        GoodsTreePeer().pick = standInPick;
        gPickerAnswer = QStringLiteral("12-004-00000010");
        script.Answer(mrClose);
        f.H_Assign->click();
        QCOMPARE(gPickerGiven, (QStringList{"KALA_ONLY", "0", ""}));
        QCOMPARE(script.Texts(), (QStringList{kMsgSectorSameUnit}));
        gPickerAnswer = QStringLiteral("12-004-00000009");
        script.Clear();
        QStringList seen;
        script.Do(entry(0, QStringLiteral("24"), {}, &seen)).Answer(mrClose);
        f.AssignExisting();
        QCOMPARE(seen.mid(1, 3), (QStringList{"بطری", "0", "0"}));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgSectorAssigned}));
        script.Clear();
        script.Do(entry(0, QStringLiteral("24"))).Answer(mrClose);
        f.AssignExisting();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgSectorTwice}));
        GoodsTreePeer().pick = kept;
        QCOMPARE(links(), QStringLiteral("12-004-00000007>12-004-00000009=24.000"));
    }

    // Each command asks for its own right: new 1, link 2, rate 4, removal 8; the server
    // asks too.
    void rights()
    {
        exec(QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES ('12-004-00000007', '12-004-00000009', 24)"));
        qxtest::Kept<AccessToAmaliat> right(UserAccess.F_SectorKala);
        UserAccess.F_SectorKala = AccessToAmaliat{TypeAmaliat::FA_New};
        TFKalaSector f;
        open(f, QStringLiteral("12-004-00000007"), 1);
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F4);
        QTest::keyClick(&f, Qt::Key_F3);
        f.AssignExisting();
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
        auto clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("21140701")});
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.AssignKalaSector('12-004-00000008', '12-004-00000009', 2)")).toInt(), 1);
        for (const QString& sql : {QStringLiteral("SELECT dbo.RemoveAssignSector('12-004-00000008', '12-004-00000009')"),
                                   QStringLiteral("UPDATE dbo.KalaSector SET SectorRate = 3"),
                                   QStringLiteral("INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) "
                                                  "VALUES ('12-004-00000008', '12-004-00000010', 1)")}) {
            QCOMPARE(qxtest::SqlStateOf(*clerk, sql), QStringLiteral("42501"));
        }
        clerk.reset();
        QCOMPARE(links(), QStringLiteral("12-004-00000007>12-004-00000009=24.000,12-004-00000008>12-004-00000009=2.000"));
    }

    // A link is a sub-unit unless it is given as a component of a production formula (in
    // any case); another kind is refused with nothing written.
    void linkKinds()
    {
        const auto assign = [&](const char* master, const char* sector, const char* kind) {
            return w->co()
                .ExecScalar(QStringLiteral("SELECT dbo.AssignKalaSector('%1', '%2', 2%3)")
                                .arg(QLatin1String(master), QLatin1String(sector), QLatin1String(kind)))
                .toInt();
        };
        QCOMPARE(assign("12-004-00000007", "12-004-00000009", ""), 1);
        QCOMPARE(assign("12-004-00000008", "12-004-00000009", ", ' to'"), 1);
        QCOMPARE(assign("12-004-00000008", "12-004-00000010", ", 'XX'"), -5);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(MasterCode || ':' || ChangeKind, ',' ORDER BY MasterCode) FROM dbo.KalaSector")),
                 QStringLiteral("12-004-00000007:SE,12-004-00000008:TO"));
    }
};

QX_TEST_CLASS(TstKalaSector)
#include "tst_kala_sector.moc"
