// The screens of the goods master data driven as a person would: groups and sections by
// the branch role (a central office refused at 94, an independent branch's first own group
// 95 from the tree and from New_Kala_Group without a code, a group with sections kept, a
// read-only row not renamed), units (their codes, the decimal update, the tax identifier
// typed into the grid, deletion refused), producers (the eight-digit check, the locked code
// of a used producer, -2 for one used only by models), the property lists' refusal of a
// value in use, and what each branch role leaves of them.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UFormRegistry.h"
#include "goods/UGoodsScreens.h"
#include "goods/UGroupItem.h"
#include "goods/UKalaProperty.h"
#include "goods/UPictureBox.h"
#include "goods/USazandeh.h"
#include "goods/UUnit.h"
#include "platform/db/Table.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

namespace {

void choose(TFGroupItem& f, const char* code)
{
    QVERIFY(f.MsGroupItem.Locate(u"GI_Code", QString::fromLatin1(code)));
    f.Tree->SyncSelection();
    f.FollowCurrent();
}

// The group dialog filled with a name and confirmed.
qxtest::DialogScript::Action nameAndConfirm(const QString& name)
{
    return [name](QDialog& d) {
        auto& dlg = static_cast<TFGroupItem_NE&>(d);
        dlg.cxGIName->setText(name);
        dlg.Confirm();
        if (dlg.isVisible())
            dlg.reject();
    };
}

} // namespace

class TstGoodsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TBranchRole> role_{&TInstallation::BranchRole};
    qxtest::Kept<bool> branchMode_{&TInstallation::BranchMode};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    void setRole(TBranchRole r)
    {
        SetInstallationValue(&TInstallation::BranchRole, r);
        SetInstallationValue(&TInstallation::BranchMode, r == TBranchRole::Branch);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goodsscr"));
        w->LoggedIn(QStringLiteral("5000"), {"F_GroupItem", "F_Unit", "F_Sazandeh"});
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        setRole(TBranchRole::None);
        w->year(QStringLiteral(
            "DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.GI_Kala; DELETE FROM dbo.KalaS;"
            "DELETE FROM dbo.Unit1; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Model; DELETE FROM dbo.Sazandeh;"
            "DELETE FROM dbo.Kala_Prop1;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('94', 'آخر مرکز', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_ReadOnly) VALUES "
            "('12001', 'لوازم برقی', '12', 2, true), ('12002', 'لوازم آشپزخانه', '12', 2, false);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد'), (2, 'کارتن');"));
    }

    // A central office makes groups below 95 only: with 94 taken the dialog refuses, and so
    // does the server when the dialog is passed by.
    void aCentralOfficeIsRefusedAt94()
    {
        setRole(TBranchRole::CentralOffice);
        qxtest::DialogScript script;
        TFGroupItem f;
        script.Do(nameAndConfirm(QStringLiteral("گروه تازه"))).Answer(mrClose);
        f.NewGroup();
        QCOMPARE(script.LastText(), QStringLiteral("کد پیشنهادی  باید از 95 کوچکتر باشد ."));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.GI_Kala WHERE GI_Lvl = 1")), 2);
        // The goods editor's creation passes no code: the server keeps the range.
        script.Answer(mrClose);
        QCOMPARE(CreateGoodsGroup(QStringLiteral("از ويرايشگر"), {}, {}, {}, QStringLiteral("FKala_NE")), QString());
        QCOMPARE(script.LastText(), QStringLiteral("بروز خطا در هنگام ايجاد کد جديد"));
        // Below 94 there is room while the largest is below it.
        w->year(QStringLiteral("DELETE FROM dbo.GI_Kala WHERE GI_Code = '94'"));
        script.Answer(mrClose);
        QCOMPARE(CreateGoodsGroup(QStringLiteral("از ويرايشگر"), {}, {}, {}, QStringLiteral("FKala_NE")), QStringLiteral("13"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // An independent branch's first own group is 95, from the tree and from the goods
    // editor's creation without a code; the centre's groups are not its to change.
    void anIndependentBranchsFirstOwnGroupIs95()
    {
        setRole(TBranchRole::IndependentBranch);
        qxtest::DialogScript script;
        {
            TFGroupItem f;
            script.Do(nameAndConfirm(QStringLiteral("گروه شعبه"))).Answer(mrClose);
            f.NewGroup();
            QCOMPARE(script.LastText(), QStringLiteral("گروه جديد ايجاد شد"));
            QCOMPARE(text(QStringLiteral("SELECT GI_Code FROM dbo.GI_Kala WHERE GI_Name = 'گروه شعبه'")), QStringLiteral("95"));
            QCOMPARE(f.Selected_Group_Code, QStringLiteral("95"));
            QCOMPARE(f.L_GroupName->text(), QStringLiteral("گروه شعبه"));
            // A suggested code of 94 or less is refused.
            script.Do([](QDialog& d) {
                auto& dlg = static_cast<TFGroupItem_NE&>(d);
                dlg.NewGCode = QStringLiteral("40");
                nameAndConfirm(QStringLiteral("چهل"))(d);
            }).Answer(mrClose);
            f.NewGroup();
            QCOMPARE(script.LastText(), QStringLiteral("کد پیشنهادی  باید از 95 بزرگتر باشد ."));
            // A group below 95 takes no section, rename or delete here.
            choose(f, "12");
            script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
            f.NewItem();
            f.Rename();
            f.Delete();
            QCOMPARE(script.Texts().mid(script.Texts().size() - 3),
                     (QStringList{QStringLiteral("کد گروه مورد نظر ممکن است توسط مرکز ساخته شده باشد . امکان اضافه کردن بخش وجود ندارد ."),
                                  QStringLiteral("کد گروه مورد نظر ممکن است توسط مرکز ساخته شده باشد . امکان اصلاح وجود ندارد ."),
                                  QStringLiteral("کد گروه مورد نظر ممکن است توسط مرکز ساخته شده باشد . امکان حذف وجود ندارد .")}));
        }
        w->year(QStringLiteral("DELETE FROM dbo.GI_Kala WHERE GI_Code = '95'"));
        script.Answer(mrClose);
        QCOMPARE(CreateGoodsGroup(QStringLiteral("از ويرايشگر"), {}, {}, {}, QStringLiteral("FKala_NE")), QStringLiteral("95"));
        script.Answer(mrClose);
        QCOMPARE(CreateGoodsGroup(QStringLiteral("دومي"), {}, {}, {}, QStringLiteral("FKala_NE")), QStringLiteral("96"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Sections: Ctrl+F2 presets the chosen group; the server gives the next code.
    void aNewSectionTakesTheChosenGroup()
    {
        qxtest::DialogScript script;
        TFGroupItem f;
        choose(f, "12002");
        QString preset;
        script.Do([&preset](QDialog& d) {
            auto& dlg = static_cast<TFGroupItem_NE&>(d);
            preset = dlg.LookupGroup->KeyValue().toString();
            nameAndConfirm(QStringLiteral("لوازم باغ"))(d);
        }).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(preset, QStringLiteral("12"));
        QCOMPARE(script.LastText(), QStringLiteral("کد بخش ايجاد شد"));
        QCOMPARE(f.Selected_Item_Code, QStringLiteral("12003"));
        QCOMPARE(text(QStringLiteral("SELECT GI_PCode FROM dbo.GI_Kala WHERE GI_Code = '12003'")),
                 QStringLiteral("12"));
        // A duplicate name: the server's key, told for a section.
        script.Do(nameAndConfirm(QStringLiteral("لوازم باغ"))).Answer(mrClose);
        f.NewItem();
        QCOMPARE(script.LastText(), QStringLiteral(" بخش نمي توان نام تکراري داشته باشند"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A group with sections stays; a read-only row is neither renamed nor deleted.
    void deletionAndRenameRefusals()
    {
        qxtest::DialogScript script;
        TFGroupItem f;
        choose(f, "12");
        script.Answer(mrYes).Answer(mrClose);
        f.Delete();
        QCOMPARE(script.LastText(), QStringLiteral("گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.GI_Kala WHERE GI_Code = '12'")), 1);
        const QString readOnly = QStringLiteral("بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد");
        choose(f, "12001");
        script.Answer(mrClose);
        f.Rename();
        QCOMPARE(script.LastText(), readOnly);
        QVERIFY(f.L_ItemName->text().isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT dbo.Edit_Kala_Group('12001', 'نام تازه')")), QStringLiteral("-3"));
        QCOMPARE(text(QStringLiteral("SELECT GI_Name FROM dbo.GI_Kala WHERE GI_Code = '12001'")), QStringLiteral("لوازم برقی"));
        choose(f, "12001");
        script.Answer(mrYes).Answer(mrClose);
        f.Delete();
        QCOMPARE(script.LastText(), readOnly);
        // A used section is kept (-2); an unused one goes.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('12-002-00000001', 'قابلمه', '12002', 1)"));
        choose(f, "12002");
        script.Answer(mrYes).Answer(mrClose);
        f.Delete();
        QCOMPARE(script.LastText(), QStringLiteral("گروه يا بخش مورد نظر داراي کارکرد است"));
        w->year(QStringLiteral("DELETE FROM dbo.KalaId"));
        choose(f, "12002");
        script.Answer(mrYes).Answer(mrClose);
        f.Delete();
        QCOMPARE(script.LastText(), QStringLiteral("گروه / بخش مورد نظر به درستي حذف شد"));
        // A rename, with its picture.
        QTemporaryFile png(QDir::tempPath() + QStringLiteral("/XXXXXX.png"));
        QVERIFY(png.open());
        QImage(8, 8, QImage::Format_RGB32).save(&png, "PNG");
        png.close();
        choose(f, "12");
        script.Do([&png](QDialog& d) {
            auto& dlg = static_cast<TFGroupItem_NE&>(d);
            QVERIFY(dlg.Picture->LoadFile(png.fileName()));
            nameAndConfirm(QStringLiteral("لوازم خانگی"))(d);
        });
        f.Rename();
        QCOMPARE(text(QStringLiteral("SELECT GI_Name || '/' || GI_PicType FROM dbo.GI_Kala WHERE GI_Code = '12'")),
                 QStringLiteral("لوازم خانگی/png"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A picture file of 51,200 bytes is kept; one byte more is refused.
    void thePictureFileLimit()
    {
        qxtest::DialogScript script;
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray bmp;
        {
            QBuffer b(&bmp);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "BMP");
        }
        TPictureBox box;
        for (const int size : {51200, 51201}) {
            QTemporaryFile f(QDir::tempPath() + QStringLiteral("/XXXXXX.bmp"));
            QVERIFY(f.open());
            QByteArray bytes = bmp;
            bytes.append(QByteArray(size - bmp.size(), '\0'));
            f.write(bytes);
            f.close();
            if (size == 51201)
                script.Answer(mrClose);
            QCOMPARE(box.LoadFile(f.fileName()), size == 51200);
            QCOMPARE(box.Picture().kind, size == 51200 ? QStringLiteral("bmp") : QString());
        }
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("حجم فایل انتخابی باید کمتر از 50 K باشد")});
        script.Answer(mrClose);
        QVERIFY(!box.SetPicture(bmp, QStringLiteral("tif")));
        QCOMPARE(script.LastText(), QStringLiteral("Cannot load unsupported image type from DB"));
    }

    // Units: New_Unit's codes, the decimal update of the goods of that first unit, the tax
    // identifier typed into the grid, and Del_Unit's refusals.
    void units()
    {
        qxtest::DialogScript script;
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, U_Code2, K_NuInBox) VALUES "
                               "('12-002-00000001', 'اول', '12002', 1, NULL, 0), ('12-002-00000002', 'دوم', '12002', 2, 1, 6)"));
        TFunit f;
        const auto fill = [](const QString& name, bool decimal, const QString& tax) {
            return [=](QDialog& d) {
                auto& s = dynamic_cast<TFUnit_NE&>(d);
                s.NAME_UNIT->setText(name);
                s.Rg_Point->SetValue(decimal);
                s.Cx_TaxCode->setText(tax);
                s.Confirm();
            };
        };
        script.Do(fill(QStringLiteral("کیلوگرم"), true, QStringLiteral(" 164 "))).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.LastText(), QStringLiteral("واحد جدید با موفقیت ایجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT U_Code1 || '/' || PointFlag || '/' || Tax_UnitID FROM dbo.Unit1 WHERE Name = 'کیلوگرم'")),
                 QStringLiteral("3/true/164"));
        // The same name in its comparison form: refused, and the dialog comes back with the
        // typing kept and the focus on the name.
        QString typed;
        bool nameFocused = false;
        const auto kept = [&](QDialog& d) {
            auto& u = dynamic_cast<TFUnit_NE&>(d);
            typed = u.NAME_UNIT->text();
            nameFocused = u.focusWidget() == u.NAME_UNIT;
            d.reject();
        };
        script.Do(fill(QStringLiteral("كيلوگرم"), false, {})).Answer(mrClose).Do(kept);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts().mid(script.Texts().size() - 2, 1), QStringList{QStringLiteral("نام واحد تکراری است")});
        QCOMPARE(typed, QStringLiteral("كيلوگرم"));
        QVERIFY(nameFocused);
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Unit(3, 'متر')")), QStringLiteral("-2"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Unit(0, '  ')")), QStringLiteral("-123"));

        // Turning unit 1 decimal marks the goods of that first unit only.
        QVERIFY(FDM1->TUnit.Locate(u"U_Code1", 1));
        script.Do(fill(QStringLiteral("عدد"), true, {})).Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.LastText(), QStringLiteral("انجام تغييرات با موفقيت انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || Point_Flag, ' ' ORDER BY K_Code) FROM dbo.KalaId")),
                 QStringLiteral("12-002-00000001=true 12-002-00000002=false"));
        // A duplicate name on an edit: refused whole, the goods as they were.
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Point_Flag = false"));
        QVERIFY(FDM1->TUnit.Locate(u"U_Code1", 1));
        script.Do(fill(QStringLiteral("کارتن"), true, {})).Answer(mrClose).Do(kept);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.Texts().mid(script.Texts().size() - 2, 1), QStringList{QStringLiteral("نام واحد نمي توان تکراري باشد")});
        QCOMPARE(typed, QStringLiteral("کارتن"));
        QVERIFY(nameFocused);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE Point_Flag")), 0);

        // The tax identifier in the grid: typed with the edit right, stored in the row.
        QVERIFY(!f.Grid->IsColumnReadOnly(QStringLiteral("Tax_UnitID")));
        QVERIFY(f.Grid->IsColumnReadOnly(QStringLiteral("Name")));
        QVERIFY(FDM1->TUnit.Locate(u"U_Code1", 2));
        const QModelIndex cell = f.Grid->model()->index(f.Grid->currentIndex().row(), f.Grid->ModelColumn(QStringLiteral("Tax_UnitID")));
        QVERIFY(f.Grid->model()->setData(cell, QStringLiteral("1627")));
        QCOMPARE(text(QStringLiteral("SELECT Tax_UnitID FROM dbo.Unit1 WHERE U_Code1 = 2")), QStringLiteral("1627"));
        {
            qxtest::KeptSession keep;
            w->LoggedIn(QStringLiteral("5000"), {"F_Unit.TI_Create"});
            TFunit g;
            QVERIFY(g.Grid->IsColumnReadOnly(QStringLiteral("Tax_UnitID")));
            QVERIFY(!g.B_Edit->isEnabled() && !g.B_Delete->isEnabled() && g.B_New->isEnabled());
        }

        // Deletion: a first unit (-2), a second unit (-3); an unused one goes.
        const std::pair<int, const char*> refused[] = {{2, "واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"},
                                                       {1, "واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"}};
        for (const auto& [unit, message] : refused) {
            QVERIFY(FDM1->TUnit.Locate(u"U_Code1", unit));
            script.Answer(mrYes).Answer(mrClose);
            f.RunCommand(TListForm::CmdDelete);
            QCOMPARE(script.LastText(), QString::fromUtf8(message));
        }
        w->year(QStringLiteral("DELETE FROM dbo.KalaId WHERE K_Code = '12-002-00000001'"));
        QVERIFY(FDM1->TUnit.Locate(u"U_Code1", 1));
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(), QStringLiteral("واحد مورد نظر به عنوان واحد دوم کالا استفاده شده است"));
        QVERIFY(FDM1->TUnit.Locate(u"U_Code1", 3));
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(), QStringLiteral("حذف واحد کالا با موفقيت انجام شد"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Unit1")), 2);
        QVERIFY(script.Unexpected().isEmpty());
        // Esc with a typed name asks first; No keeps the dialog.
        {
            qxtest::DialogScript ask;
            TFUnit_NE d;
            d.show();
            d.NAME_UNIT->setText(QStringLiteral("کارتن"));
            // Letters are refused in the tax identifier.
            QTest::keyClicks(d.Cx_TaxCode, QStringLiteral("12ab3"));
            QCOMPARE(d.Cx_TaxCode->text(), QStringLiteral("123"));
            ask.Answer(mrNo);
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            ask.Answer(mrYes);
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
            QCOMPARE(ask.Texts(), QStringList(2, kMsgAskLeaveUnsaved));
        }
    }

    // Producers: the eight-digit check, no leading zero, a used producer's code locked, -2 for one that
    // only models name, an empty trade name stored as null.
    void producers()
    {
        qxtest::DialogScript script;
        {
            TFSazandeh_NE d;
            d.EdName->setText(QStringLiteral("سازنده"));
            script.Answer(mrClose).Answer(mrClose);
            QVERIFY(!d.Validate());
            QCOMPARE(script.LastText(), QStringLiteral("کد توليد کننده کالا را وارد نماييد"));
            d.EdMCode->setText(QStringLiteral("6261234"));
            QVERIFY(!d.Validate());
            QCOMPARE(script.LastText(), QStringLiteral("کد توليد کننده بايد 8 رقمي باشد"));
            QCOMPARE(script.Texts().size(), 2);
            // A code starting with zero is refused on OK, as the dialog's note says.
            d.show();
            d.EdMCode->clear();
            QTest::keyClicks(d.EdMCode, QStringLiteral("06261234"));
            script.Answer(mrClose);
            QTest::mouseClick(d.B_Ok, Qt::LeftButton);
            QCOMPARE(script.LastText(), QStringLiteral("کد توليد کننده نمي تواند با صفر آغاز شود."));
            QVERIFY(d.isVisible());
        }
        TFSazandeh f;
        const auto fill = [](const char* name, const char* trade, const char* code) {
            return [=](QDialog& d) {
                auto& dlg = static_cast<TFSazandeh_NE&>(d);
                dlg.EdName->setText(QString::fromUtf8(name));
                dlg.EdBName->setText(QString::fromUtf8(trade));
                if (dlg.EdMCode->isEnabled())
                    dlg.EdMCode->setText(QString::fromLatin1(code));
                dlg.Confirm();
            };
        };
        script.Do(fill("سازنده یک", "", "62612345")).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.LastText(), QStringLiteral("سازنده جديد به درستي ايجاد شد"));
        script.Do(fill("سازنده دو", "برند", "62612345")).Answer(mrClose).Reject();  // refused: the dialog comes back with the typing
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts().at(script.Texts().size() - 2), QStringLiteral("کد سازنده نمي توان تکراري باشد"));
        script.Do(fill("سازنده دو", "برند", "62600001")).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Code || '/' || coalesce(SZ_B_Name, '-'), ' ' ORDER BY M_Code) FROM dbo.Sazandeh")),
                 QStringLiteral("62600001/برند 62612345/-"));

        // A producer of goods: its code box is locked, its name may change.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code) VALUES ('12-002-00000001', 'اول', '12002', 1, '62612345');"
                               "INSERT INTO dbo.Model (M_Name, Maker_Code) VALUES ('طرح', '62600001')"));
        QVERIFY(f.MsSazandeh.Locate(u"M_Code", QStringLiteral("62612345")));
        bool locked = false;
        script.Do([&](QDialog& d) {
            locked = !static_cast<TFSazandeh_NE&>(d).EdMCode->isEnabled();
            fill("سازنده یکم", "", "99999999")(d);
        });
        f.RunCommand(TListForm::CmdEdit);
        QVERIFY(locked);
        QCOMPARE(text(QStringLiteral("SELECT SZ_Name || '/' || M_Code FROM dbo.Sazandeh WHERE M_Code = '62612345'")),
                 QStringLiteral("سازنده یکم/62612345"));
        // An edit that takes another producer's name or code: the server's keys by name.
        QVERIFY(f.MsSazandeh.Locate(u"M_Code", QStringLiteral("62600001")));
        script.Do(fill("سازنده یکم", "", "62600001")).Answer(mrClose).Reject();  // refused: the dialog comes back with the typing
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.Texts().at(script.Texts().size() - 2), QStringLiteral("نام سازنده نمي توان تکراري باشد"));
        w->year(QStringLiteral("DELETE FROM dbo.Model"));
        QVERIFY(f.MsSazandeh.Locate(u"M_Code", QStringLiteral("62600001")));
        script.Do(fill("سازنده دوم", "", "62612345")).Answer(mrClose).Reject();  // refused: the dialog comes back with the typing
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.Texts().at(script.Texts().size() - 2), QStringLiteral("کد سازنده نمي توان تکراري باشد"));
        w->year(QStringLiteral("INSERT INTO dbo.Model (M_Name, Maker_Code) VALUES ('طرح', '62600001')"));
        // Deletion: -1 for goods, -2 for models only.
        QVERIFY(f.MsSazandeh.Locate(u"M_Code", QStringLiteral("62612345")));
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(),
                 QStringLiteral("اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"));
        QVERIFY(f.MsSazandeh.Locate(u"M_Code", QStringLiteral("62600001")));
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(),
                 QStringLiteral("اطلاعات سازنده مورد نظر در تعریف طرح و رنگ کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Sazandeh")), 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A property value a goods item uses is refused by the foreign key; an unused one goes.
    void thePropertyListsRefusalOfAValueInUse()
    {
        qxtest::DialogScript script;
        qxtest::Kept<TFDM2*> keep(FDM2);
        TFDM2 dm2;
        FDM2 = &dm2;
        w->year(QStringLiteral("INSERT INTO dbo.Kala_Prop1 (KPr_Name) VALUES ('درجه یک'), ('درجه دو');"
                               "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PropID1) "
                               "SELECT '12-002-00000001', 'اول', '12002', 1, KPr1_ID FROM dbo.Kala_Prop1 WHERE KPr_Name = 'درجه یک'"));
        const int used = count(QStringLiteral("SELECT KPr1_ID FROM dbo.Kala_Prop1 WHERE KPr_Name = 'درجه یک'"));
        const int free = count(QStringLiteral("SELECT KPr1_ID FROM dbo.Kala_Prop1 WHERE KPr_Name = 'درجه دو'"));
        TFKalaProperty f;
        f.setKalaPropertyType(0);
        f.show();
        QVERIFY(f.Table().Locate(u"KPr1_ID", used));
        script.Answer(mrYes).Answer(mrClose);
        f.DeleteValue();
        QCOMPARE(script.LastText(), QStringLiteral("مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Kala_Prop1")), 2);
        // Add, then the search shows names that hold the text as one piece.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.PEntry->isVisible() && !f.btnSet->isEnabled());
        f.E_Name->setText(QStringLiteral("یک درجه"));
        f.ConfirmEntry();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Kala_Prop1")), 3);
        f.E_Search->setText(QStringLiteral("درجه یک"));
        QCOMPARE(f.Table().RecordCount(), 1);
        f.E_Search->clear();
        QVERIFY(f.Table().Locate(u"KPr1_ID", free));
        script.Answer(mrYes);
        f.DeleteValue();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Kala_Prop1 WHERE KPr1_ID = %1").arg(free)), 0);
        // The main window's maintenance list: its kind set by name, its choose button off.
        {
            RegisterGoodsScreens();
            std::unique_ptr<QWidget> m(CreateRegisteredForm(QStringLiteral("TFKalaProperty"), nullptr));
            QVERIFY(m && m->setProperty("KalaProperty_Type", 2));
            QCOMPARE(static_cast<TFKalaProperty*>(m.get())->Table().TableName(), FDM2->MSKProp3.TableName());
            auto* set = m->findChild<QPushButton*>(QStringLiteral("btnSet"));
            QVERIFY(set);
            set->setEnabled(false);
            m->show();
            QTest::keyClick(m.get(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(m->isVisible() && !set->isEnabled());
            QTest::keyClick(m.get(), Qt::Key_F2);
            QTest::keyClick(m.get(), Qt::Key_Escape);
            QVERIFY(!set->isEnabled());
        }
        QVERIFY(f.Table().Locate(u"KPr1_ID", used));
        f.Choose();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.ChosenId(), used);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // What each branch role leaves: a branch reads groups, units, producers and property
    // lists only; an independent branch keeps its groups but not units or producers.
    void theBranchRolesRestrictions()
    {
        qxtest::DialogScript script;
        qxtest::Kept<TFDM2*> keep(FDM2);
        TFDM2 dm2;
        FDM2 = &dm2;
        const struct {
            TBranchRole role;
            bool groups, units;
        } cases[] = {{TBranchRole::None, true, true},
                     {TBranchRole::CentralOffice, true, true},
                     {TBranchRole::Branch, false, false},
                     {TBranchRole::IndependentBranch, true, false}};
        for (const auto& c : cases) {
            setRole(c.role);
            TFGroupItem g;
            QCOMPARE(g.B_NewGroup->isEnabled(), c.groups);
            QCOMPARE(g.B_Rename->isEnabled(), c.groups);
            TFunit u;
            u.ApplyRights();
            QCOMPARE(u.B_New->isEnabled(), c.units);
            QCOMPARE(u.B_Delete->isEnabled(), c.units);
            TFSazandeh s;
            s.ApplyRights();
            QCOMPARE(s.B_New->isEnabled(), c.units);
            if (!c.units) {
                // F2 does nothing: no dialog, no refusal.
                u.RunCommand(TListForm::CmdNew);
                s.RunCommand(TListForm::CmdNew);
            }
            if (!c.groups)
                QTest::keyClick(&g, Qt::Key_F2);
            TFKalaProperty p;
            p.show();
            QCOMPARE(p.btnAdd->isEnabled(), c.role != TBranchRole::Branch);
            QTest::keyClick(&p, Qt::Key_F2);
            QCOMPARE(p.PEntry->isVisible(), c.role != TBranchRole::Branch);
        }
        QVERIFY(script.ShownDialogs().isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstGoodsScreens)
#include "tst_goods_screens.moc"
