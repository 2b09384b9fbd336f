// The service groups and items windows driven by their keys and the dialog script: a group
// made, refused by its name, renamed, its delete refused while it has items; an item made
// with its proposed code, its kind resetting the prices, its seven checks, a failed creation
// showing the dialog again with what was typed, a purchase item's edit, the duplicate checks
// of an edit, "000000" from the code procedure, and the deletion's answers.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "drafts/UKalaS.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace qxtest;

namespace {

// The group dialog given a name and confirmed (closed when it stays open).
DialogScript::Action groupName(const QString& name)
{
    return [name](QDialog& d) {
        auto& g = dynamic_cast<TFGroupS_NE&>(d);
        g.E_Name->setText(name);
        g.Confirm();
        if (g.isVisible())
            g.reject();
    };
}

struct Item {
    int group = 1;
    QString name;
    QString kind = QStringLiteral("2");
    qint64 prFo = 0, prKh = 0;
    int unit = 1;
    QString userCode{};
    bool keepUserCode = true;
};

// The item dialog filled as a person does, in its order, and confirmed.
DialogScript::Action fillItem(Item it, QStringList* refused = nullptr)
{
    return [it, refused](QDialog& d) {
        auto& k = dynamic_cast<TFKalaS_NE&>(d);
        k.L_Group->SetKeyValue(it.group);
        if (!it.keepUserCode)
            k.E_UserCode->setText(it.userCode);
        k.L_Unit->SetKeyValue(it.unit);
        k.E_Name->setText(it.name);
        k.Rg_Kind->SetValue(it.kind);
        if (k.E_PrFo->isEnabled())
            k.E_PrFo->SetValue(Currency::FromRials(it.prFo));
        if (k.E_PrKh->isEnabled())
            k.E_PrKh->SetValue(Currency::FromRials(it.prKh));
        k.Confirm();
        if (k.isVisible() && refused) {
            refused->append(QStringLiteral("open"));
            k.reject();
        }
    };
}

// A command key as a person presses it on the active window.
void press(QWidget& w, Qt::Key key)
{
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, key);
}

} // namespace

class TstServiceItemsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    void exec(const QString& sql) { w->year(sql); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("serviceitemscr"));
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupS", "F_KalaS", "F_Unit"});
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS; DELETE FROM dbo.KalaS_Acc x USING dbo.Accounting_Code a "
                            "WHERE a.Acc_Code = x.Acc_Code; DELETE FROM dbo.KalaS; DELETE FROM dbo.Ks_Group;"
                            "DELETE FROM dbo.Accounting_Code a WHERE a.P_Code IN ('60020002', '80020004');"
                            "UPDATE dbo.Accounting_Code SET Has_Child = false WHERE Acc_Code IN ('60020002', '80020004');"
                            "UPDATE dbo.AutoCode SET Acc_FO_S_Kala = '60020002', Acc_KH_S_Kala = '80020004';"
                            "DELETE FROM dbo.KalaId; DELETE FROM dbo.Unit1;"
                            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'ساعت'), (2, 'نفر');"));
    }

    // Groups: F2 makes one, a used name is refused and the dialog comes back with it, F4
    // renames (the name of another group refused by the index text), F3 is refused while the
    // group has items and deletes it afterwards.
    void groupsAreMadeRenamedAndDeleted()
    {
        DialogScript script;
        TFGroupS f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Do(groupName(QStringLiteral(" نصب "))).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(script.LastText(), QStringLiteral("گروه كالاي خدماتي شما به درستي ايجاد شد"));
        script.Do(groupName(QStringLiteral("تعمير"))).Answer(mrClose);
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ks_GCode || ':' || Ks_GName, ' ' ORDER BY Ks_GCode) FROM dbo.Ks_Group")),
                 QStringLiteral("1:نصب 2:تعمير"));
        QCOMPARE(f.MsGroupS.RecordCount(), 2);

        // The same name in its other spelling: -2, and the dialog again with what was typed.
        QString typed;
        script.Do(groupName(QStringLiteral("تعمیر"))).Answer(mrClose).Do([&](QDialog& d) {
            typed = dynamic_cast<TFGroupS_NE&>(d).E_Name->text();
            d.reject();
        });
        press(f, Qt::Key_F2);
        QVERIFY2(script.Texts().contains(QStringLiteral("نام گروه كالاي خدماتي تکراري است")), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(typed, QStringLiteral("تعمیر"));
        // A blank name is refused by the dialog.
        script.Do(groupName(QStringLiteral("  "))).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(script.LastText(), QStringLiteral("نام گروه كالاي خدماتي را وارد کنيد؟"));

        // Rename group 1 to group 2's name: refused; then to a new name.
        QVERIFY(f.MsGroupS.Locate(u"Ks_GCode", 1));
        script.Do(groupName(QStringLiteral("تعمير"))).Answer(mrClose).Reject();
        press(f, Qt::Key_F4);
        QVERIFY(script.Texts().contains(QStringLiteral("نام گروه كالاي خدماتي نمي توان تکراري باشد")));
        QVERIFY(f.MsGroupS.Locate(u"Ks_GCode", 1));
        script.Do(groupName(QStringLiteral("نصب و راه اندازي"))).Answer(mrClose);
        press(f, Qt::Key_F4);
        QCOMPARE(script.LastText(), QStringLiteral("انجام تغييرات با موفقيت انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT Ks_GName FROM dbo.Ks_Group WHERE Ks_GCode = 1")), QStringLiteral("نصب و راه اندازي"));

        // A group with an item stays.
        exec(QStringLiteral("INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Kind) VALUES ('000001', 'سرويس', 1, 1, '2')"));
        QVERIFY(f.MsGroupS.Locate(u"Ks_GCode", 1));
        script.Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("گروه كالاي خدماتي را كه شما مايل به حذف آن هستيد داراي كالا ميباشد\r\n"
                                                   "شما نمي توانيد اين گروه را حذف نماييد"));
        QVERIFY(f.MsGroupS.Locate(u"Ks_GCode", 2));
        script.Answer(mrYes).Answer(mrClose);
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("حذف گروه كالاي خدماتي با موفقيت انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Ks_Group")), QStringLiteral("1"));
        // Group numbers stop at 10000.
        exec(QStringLiteral("INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (10000, 'آخر')"));
        script.Do(groupName(QStringLiteral("بعد از آخر"))).Answer(mrClose).Reject();
        press(f, Qt::Key_F2);
        QVERIFY(script.Texts().contains(
            QStringLiteral("تعداد گروه هاي شما زياد شده است. کد گروه كالاي خدماتي نمي توان بيش از 10000 باشد")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Items: the proposed code and user code, the kind resetting the prices, a sale-only
    // item's purchase price kept 0, the accounts under the kind's headings, a used name
    // showing the dialog again, the dialog's checks in order.
    void itemsAreMadeWithTheirChecks()
    {
        exec(QStringLiteral("INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب')"));
        DialogScript script;
        TFKalaS f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QString code, user;
        bool saleOff = false;
        script.Do([&](QDialog& d) {
            auto& k = dynamic_cast<TFKalaS_NE&>(d);
            code = k.E_Code->text();
            user = k.E_UserCode->text();
            k.E_PrFo->SetValue(Currency::FromRials(500));
            k.Rg_Kind->SetValue(QStringLiteral("0"));  // purchase only: both prices 0, the sale price off
            saleOff = !k.E_PrFo->isEnabled() && k.E_PrFo->Value() == Currency();
            fillItem({.name = QStringLiteral("نصب کولر"), .kind = QStringLiteral("0"), .prFo = 900, .prKh = 1200})(d);
        });
        press(f, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty() && script.Texts().size() == 1, qPrintable(script.Texts().join(u'|') + script.Unexpected().join(u'|')));
        QCOMPARE(code, QStringLiteral("000001"));
        QCOMPARE(user, QStringLiteral("000001"));
        QVERIFY(saleOff);
        QCOMPARE(text(QStringLiteral("SELECT Ks_Code || '/' || Ks_UserCode || '/' || Ks_Kind || '/' || trim_scale(Ks_PrFo) || '/' || "
                                     "trim_scale(Ks_PrKh) || '/' || Ks_IsActive FROM dbo.KalaS")),
                 QStringLiteral("000001/000001/0/0/1200/true"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code, ' ') FROM dbo.KalaS_Acc")), QStringLiteral("80020004"));
        QCOMPARE(f.CurrentKey(), QStringLiteral("000001"));

        // Both kinds, no user code: two accounts.
        script.Do(fillItem({.name = QStringLiteral("تعمير"), .prFo = 300, .prKh = 200, .keepUserCode = false}));
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("SELECT coalesce(Ks_UserCode, 'NULL') || '/' || Ks_Kind FROM dbo.KalaS WHERE Ks_Code = '000002'")),
                 QStringLiteral("NULL/2"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code, ' ' ORDER BY P_Code) FROM dbo.KalaS_Acc WHERE Ks_Code = '000002'")),
                 QStringLiteral("60020002 80020004"));

        // A used name (another spelling): the server's -2, the dialog again with the typing.
        QString typed;
        script.Do(fillItem({.name = QStringLiteral("تعمیر")})).Answer(mrClose).Do([&](QDialog& d) {
            typed = dynamic_cast<TFKalaS_NE&>(d).E_Name->text();
            d.reject();
        });
        press(f, Qt::Key_F2);
        QVERIFY(script.Texts().contains(QStringLiteral("نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد")));
        QCOMPARE(typed, QStringLiteral("تعمیر"));

        // The dialog's checks, each with its box.
        struct Case {
            const char* what;
            std::function<void(TFKalaS_NE&)> spoil;
            QString message;
        };
        const QList<Case> cases = {
            {"no group", [](TFKalaS_NE& k) { k.L_Group->SetKeyValue(QVariant()); },
             QStringLiteral("گروه کالاي خدماتي را انتخاب نماييد")},
            {"no name", [](TFKalaS_NE& k) { k.E_Name->setText(QStringLiteral("  ")); }, QStringLiteral("نام کالا را وارد نماييد")},
            {"no unit", [](TFKalaS_NE& k) { k.L_Unit->SetKeyValue(QVariant()); }, QStringLiteral("واحد کالا را انتخاب نماييد")},
            {"tax without rates", [](TFKalaS_NE& k) { k.Ch_Tax->setChecked(true); },
             QStringLiteral("شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا عوارض بر روي كالا را وارد كنيد.")},
            {"negative purchase", [](TFKalaS_NE& k) { k.E_PrKh->SetValue(Currency::FromRials(-1)); },
             QStringLiteral("بهاي خريد كالا نمي توان كوچكتر از صفر باشد")},
            {"negative sale", [](TFKalaS_NE& k) { k.E_PrFo->SetValue(Currency::FromRials(-1)); },
             QStringLiteral("بهاي فروش كالا نمي توان كوچكتر از صفر باشد")},
        };
        for (const Case& c : cases) {
            bool stayed = false;
            script.Do([&](QDialog& d) {
                auto& k = dynamic_cast<TFKalaS_NE&>(d);
                k.L_Group->SetKeyValue(1);
                k.L_Unit->SetKeyValue(1);
                k.E_Name->setText(QStringLiteral("شستشو"));
                c.spoil(k);
                k.Confirm();
                stayed = d.result() != QDialog::Accepted;
                d.reject();
            }).Answer(mrClose);
            press(f, Qt::Key_F2);
            QVERIFY2(stayed, c.what);
            QCOMPARE(script.LastText(), c.message);
        }
        // The tax box turns the percentages on; its rates are stored only when ticked.
        script.Do([](QDialog& d) {
            auto& k = dynamic_cast<TFKalaS_NE&>(d);
            QVERIFY(!k.E_TaxRate->isEnabled());
            k.Ch_Tax->setChecked(true);
            QVERIFY(k.E_TaxRate->isEnabled() && k.E_DutyRate->isEnabled());
            k.E_TaxRate->setValue(9);
            fillItem({.name = QStringLiteral("شستشو"), .kind = QStringLiteral("1"), .prFo = 999})(d);
        });
        press(f, Qt::Key_F2);
        QCOMPARE(text(QStringLiteral("SELECT Ks_HasTax || '/' || trim_scale(Ks_TaxRate) || '/' || trim_scale(Ks_DutyRate) || '/' || trim_scale(Ks_PrKh) "
                                     "FROM dbo.KalaS WHERE Ks_Name = 'شستشو'")),
                 QStringLiteral("true/9/0/0"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Editing: a purchase item shows its purchase price and a disabled sale price of 0;
    // widening its kind opens the sale account; another item's name or user code is refused
    // before anything is written; clearing the user code stores NULL.
    void itemsAreChanged()
    {
        exec(QStringLiteral(
            "INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب');"
            "SELECT dbo.New_KalaS('000001', 'نصب کولر', 1, 1, NULL, 0, 1200, 0, 'U1', '0', true, false, 0, 0);"
            "SELECT dbo.New_KalaS('000002', 'تعمير', 1, 1, NULL, 300, 200, 0, 'U2', '2', true, false, 0, 0);"));
        DialogScript script;
        TFKalaS f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MsKalaS.Locate(u"Ks_Code", QStringLiteral("000001")));
        QString shown;
        script.Do([&](QDialog& d) {
            auto& k = dynamic_cast<TFKalaS_NE&>(d);
            shown = QStringLiteral("%1/%2/%3/%4/%5").arg(k.E_PrKh->Value() == Currency::FromRials(1200) ? QStringLiteral("1200") : QStringLiteral("?"),
                                                         k.E_PrFo->Value() == Currency() ? QStringLiteral("0") : QStringLiteral("?"),
                                                         k.E_PrFo->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                                         k.L_GroupCode->text(), k.E_Code->text());
            k.Rg_Kind->SetValue(QStringLiteral("2"));
            k.E_PrFo->SetValue(Currency::FromRials(700));
            k.E_UserCode->clear();
            k.Confirm();
        });
        script.Answer(mrClose);
        press(f, Qt::Key_F4);
        QCOMPARE(shown, QStringLiteral("1200/0/off/1/000001"));
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح شما انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT Ks_Kind || '/' || trim_scale(Ks_PrFo) || '/' || coalesce(Ks_UserCode, 'NULL') FROM dbo.KalaS "
                                     "WHERE Ks_Code = '000001'")),
                 QStringLiteral("2/700/NULL"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code, ' ' ORDER BY P_Code) FROM dbo.KalaS_Acc WHERE Ks_Code = '000001'")),
                 QStringLiteral("60020002 80020004"));

        // Another item's name, then its user code: told, nothing written.
        const std::pair<QString, QString> taken[] = {{QStringLiteral("تعمیر"), QStringLiteral("نام کالا نمي توان تکراري باشد")},
                                                     {QStringLiteral("نصب کولر"), QStringLiteral("کد کاربري کالا نمي توان تکراري باشد")}};
        for (const auto& [name, message] : taken) {
            QVERIFY(f.MsKalaS.Locate(u"Ks_Code", QStringLiteral("000001")));
            script.Do([name](QDialog& d) {
                auto& k = dynamic_cast<TFKalaS_NE&>(d);
                k.E_Name->setText(name);
                k.E_UserCode->setText(QStringLiteral("U2"));
                k.Confirm();
            });
            script.Answer(mrClose);
            press(f, Qt::Key_F4);
            QVERIFY2(script.LastText() == message, qPrintable(script.Texts().join(u'|')));
        }
        QCOMPARE(text(QStringLiteral("SELECT Ks_Name || '/' || coalesce(Ks_UserCode, 'NULL') FROM dbo.KalaS WHERE Ks_Code = '000001'")),
                 QStringLiteral("نصب کولر/NULL"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // "000000" from the code procedure: told, the code stays empty and confirming is refused
    // with the six-character text. Deletion: an item on a temporary service invoice, one on
    // whose account an article stands, and one that goes.
    void noCodeLeftAndDeletion()
    {
        exec(QStringLiteral(
            "INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب');"
            "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Kind) VALUES ('999999', 'آخرين', 1, 1, '2');"));
        DialogScript script;
        TFKalaS f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QString code = QStringLiteral("?");
        script.Answer(mrClose).Do([&](QDialog& d) {
            auto& k = dynamic_cast<TFKalaS_NE&>(d);
            code = k.E_Code->text();
            k.L_Group->SetKeyValue(1);
            k.L_Unit->SetKeyValue(1);
            k.E_Name->setText(QStringLiteral("يکي ديگر"));
            k.Confirm();
            d.reject();
        }).Answer(mrClose);
        press(f, Qt::Key_F2);
        QCOMPARE(script.Texts().value(0),
                 QStringLiteral("کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد کالاي خدماتي ايجاد کنيد"));
        QCOMPARE(code, QString());
        QCOMPARE(script.LastText(), QStringLiteral("براي صحت عملکرد برنامه بايد طول کد کالا 6 کاراکتر در نظر گرفته شود"));

        exec(QStringLiteral("DELETE FROM dbo.KalaS;"
                            "SELECT dbo.New_KalaS('000001', 'نصب کولر', 1, 1, NULL, 0, 1200, 0, NULL, '0', true, false, 0, 0);"));
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.NewHeadTemp(5, 0)")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpD_FS (D_FS_Id, Ks_Code, Ks_Qty, Ks_Price) VALUES (%1, '000001', 1, 10)").arg(doc));
        f.RefreshList();
        QVERIFY(f.MsKalaS.Locate(u"Ks_Code", QStringLiteral("000001")));
        script.Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("کالاي مورد نظر داراي مانده كاركرد است"));
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS;"
                            "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Kind) VALUES "
                            "('000002', 'تعمير', 1, 1, '2'), ('000003', 'شستشو', 1, 1, '2');"));
        f.RefreshList();
        QVERIFY(f.MsKalaS.Locate(u"Ks_Code", QStringLiteral("000001")));
        QVERIFY(f.MsKalaS.RecNo() < f.MsKalaS.RecordCount());
        script.Answer(mrYes).Answer(mrClose);
        press(f, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("کالاي مورد نظر به درستي حذف شد"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.KalaS_Acc) FROM dbo.KalaS")),
                 QStringLiteral("2/0"));
        // The list stands on its last item after the deletion.
        QCOMPARE(f.MsKalaS.RecNo(), f.MsKalaS.RecordCount());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Without the rights the commands are off and refused with the operation text.
    void rightsRefuse()
    {
        w->LoggedIn(QStringLiteral("5000"), {});
        DialogScript script;
        TFKalaS f;
        f.ApplyRights();
        QVERIFY(!f.B_New->isEnabled());
        script.Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.LastText(), kOperationRefusal);
        TFGroupS g;
        g.ApplyRights();
        QVERIFY(!g.B_New->isEnabled() && !g.B_Delete->isEnabled());
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupS", "F_KalaS", "F_Unit"});
    }
};

QX_TEST_CLASS(TstServiceItemsScreens)
#include "tst_service_items_screens.moc"
