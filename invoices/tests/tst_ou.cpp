// The headings' window of invoice additions and deductions: nothing before a list is
// chosen, a list chosen by a click on the group bar, a heading created, refused as a
// duplicate, edited and deleted with its list's messages, the return kinds' description
// rule and a heading that a temporary invoice carries kept.

#include "core/UMessages.h"
#include "invoices/UOU.h"
#include "invoices/USearchOu.h"
#include "invoices/UVisitorKarmozd.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QTest>
#include <QTreeWidget>

// The slots share one company database and run in the order they are declared. The first one
// counts on an empty dbo.OU and leaves a heading behind, so the later slots that work on headings
// clear the table before they start.
class TstOU : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // One account serves as both the income and the expense in the fixture, so the same name can
    // be picked whichever of the two a list offers.
    QString acc, accName;

    // Results are compared as text, so the queries cast numbers to a fixed form: without
    // numeric(5,2) or int, the decimals of the column type would show up in the string.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Clicks the group bar's item of the list.
    static void choose(TFOU& f, int nJadval)
    {
        // The tree has two levels, and a list's number is kept in the UserRole data of its item.
        // An unknown number clicks nothing and reports nothing, which is why callers check
        // N_JADVAL afterwards.
        for (int g = 0; g < f.Groups->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = f.Groups->topLevelItem(g);
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->data(0, Qt::UserRole).toInt() == nJadval) {
                    // An item inside a collapsed group has no visible rectangle, so the group is
                    // opened before the click position is taken.
                    group->setExpanded(true);
                    const QRect r = f.Groups->visualItemRect(group->child(i));
                    QTest::mouseClick(f.Groups->viewport(), Qt::LeftButton, {}, r.center());
                    return;
                }
        }
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ouscr"));
        w->LoggedIn(QStringLiteral("5000"), {});
        w->Chart();
        // Picks the smallest code at level 3 or deeper that has no children; coalesce counts a
        // NULL Has_Child as having none.
        acc = text(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Acc_Level >= 3 "
                                  "AND NOT coalesce(Has_Child, false)"));
        // Trimmed because the name is later searched in the lookup with findText, which matches
        // the whole text exactly.
        accName = text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(acc));
        w->year(QStringLiteral("INSERT INTO dbo.Daramad (D_Code, D_Name, D_Acc_Code) VALUES ('1', 'درآمد حمل', '%1');"
                               "INSERT INTO dbo.Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('1', 'هزينه حمل', '%1')")
                    .arg(acc));
    }
    void cleanupTestCase() { w.reset(); }

    void headingsOfTheLists()
    {
        // Answers are queued before the key or click that opens a dialog, because a modal dialog
        // holds that call until it is closed. They are used up in order, one for each dialog.
        qxtest::DialogScript script;
        TFOU f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Before a list is chosen F2 opens nothing; the open sale group shows its explanation
        // in place of the list, and a click on the purchase group the purchase's.
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(f.PageControl->currentWidget(), f.Tb_Explain);
        QCOMPARE(f.L_Explain->text(), ou::Explanation(0));
        QVERIFY(f.L_Explain->text().contains(QStringLiteral("نوعي درآمد")));
        QTest::mouseClick(f.Groups->viewport(), Qt::LeftButton, {},
                          f.Groups->visualItemRect(f.Groups->topLevelItem(1)).center());
        QCOMPARE(f.L_Explain->text(), ou::Explanation(1));
        // Clicking a group changes the explanation but chooses no list, so the number is still 0.
        QCOMPARE(f.N_JADVAL, 0);
        qxtest::SaveScreenshot(f, QStringLiteral("ou_explanation"));

        choose(f, 111);
        QCOMPARE(f.N_JADVAL, 111);
        QCOMPARE(f.PageControl->currentWidget(), f.Tb_List);
        QCOMPARE(f.L_ListTitle->text(), QStringLiteral("ليست موارد اضافه شونده بر فاکتور فروش"));
        const QString name = accName;
        const auto fill = [name](const QString& desc, bool autoPercent) {
            // Captures by value: the inner lambda runs later, when the dialog opens, and by then
            // references to the arguments of fill would be dangling.
            return [=](QDialog& d) {
                // A cast to a reference throws if some other dialog has come up, so the script
                // can't go on in the wrong window.
                auto& o = dynamic_cast<TF_OU&>(d);
                QVERIFY(o.Ch_Auto->isVisible());
                o.LookupAcc->setCurrentIndex(o.LookupAcc->findText(name));
                // The signal is emitted by hand in place of a user's choice. The handler is
                // expected to put the account's name and a blank into the description, ready for
                // typing on.
                emit o.LookupAcc->Chosen();
                QCOMPARE(o.E_Desc->text(), name + QLatin1Char(' '));
                o.E_Desc->setText(desc);
                if (autoPercent) {
                    o.Ch_Auto->setChecked(true);
                    o.E_Percent->setValue(2.5);
                }
                o.Confirm();
            };
        };
        script.Do(fill(QStringLiteral("حمل"), true)).Answer(mrOk);
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QCOMPARE(script.LastText(), QStringLiteral("درآمد اضافه شده به فاکتور فروش به درستي ايجاد شد"));
        // PostgreSQL writes a boolean joined to text as true or false, and the cast gives the
        // percent two decimals, hence "/true/2.50".
        QCOMPARE(text(QStringLiteral("SELECT OU_AccCode || '/' || OU_AutoCalc || '/' || OU_DefPercent::numeric(5,2) "
                                     "FROM dbo.OU WHERE OU_Def_Desc = 'حمل'")),
                 acc + QStringLiteral("/true/2.50"));
        QCOMPARE(f.ListDataSet()->RecordCount(), 1);
        // The same description in its comparison form: refused, the dialog shown again.
        script.Do(fill(QStringLiteral("حمل"), false)).Answer(mrOk).Reject();
        // Three dialogs answer this click: the heading, the refusal and the heading again, which
        // is rejected so that the click returns. The second try differs from the stored heading in
        // its automatic amount, and that does not make it a new one.
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        // Searched among all texts, since the dialog shown again comes after the message and
        // LastText would give that one.
        QVERIFY2(script.Texts().contains(QStringLiteral("درآمد اضافه شده به فاکتور فروش تکراري مي باشد")),
                 qPrintable(script.Texts().join(u'|')));

        // Edited: the description and the automatic amount; the account stays.
        script.Do([](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            QVERIFY(!o.LookupAcc->isEnabled());
            QVERIFY(o.Ch_Auto->isChecked());
            QCOMPARE(o.E_Percent->value(), 2.5);
            // The blanks around the text are deliberate: the stored description is checked below
            // without them.
            o.E_Desc->setText(QStringLiteral(" کرايه حمل "));
            o.Ch_Auto->setChecked(false);
            o.Confirm();
        }).Answer(mrOk);
        QTest::mouseClick(f.B_Edit, Qt::LeftButton);
        // The two blanks inside the message belong to it; the comparison is exact.
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات مورد نظر شما اصلاح  گرديد"));
        QCOMPARE(text(QStringLiteral("SELECT OU_Def_Desc || '/' || OU_AutoCalc FROM dbo.OU")), QStringLiteral("کرايه حمل/false"));

        // Carried by a temporary invoice: kept; then deleted after the question.
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        // The SELECT has no condition because a single heading exists at this point; it ties that
        // heading to the temporary invoice.
        w->year(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) SELECT %1, OU_Id, 10 FROM dbo.OU").arg(doc));
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("درآمد اضافه شده به فاکتور فروش در يکي از فاکتورهاي موقت وجود دارد"));
        // Takes the heading off the invoice, so that the same deletion now goes through.
        w->year(QStringLiteral("DELETE FROM dbo.TmpFOU"));
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("درآمد اضافه شده به فاکتور فروش به درستي حذف شد"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.OU")), QStringLiteral("0"));

        // A return kind: expense headings offered, no automatic amount, and the description
        // must begin with "برگشتِ".
        choose(f, 130);
        QCOMPARE(f.N_JADVAL, 130);
        // Drops the texts gathered so far, so that the index used below counts from this click.
        script.Clear();
        script.Do([name](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            QVERIFY(!o.Ch_Auto->isVisible());
            o.LookupAcc->setCurrentIndex(o.LookupAcc->findText(name));
            emit o.LookupAcc->Chosen();
            QCOMPARE(o.E_Desc->text(), name + QLatin1Char(' '));
            // This first Confirm still has the description filled in from the account, without the
            // prefix. The refusal opens while this lambda is running and takes the first mrOk; the
            // dialog stays open, the text is corrected and the second Confirm saves.
            o.Confirm();
            o.E_Desc->setText(QStringLiteral("برگشتِ هزينه حمل"));
            o.Confirm();
        }).Answer(mrOk).Answer(mrOk);
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        // Text 0 belongs to the heading dialog itself, 1 is the refusal and the last one reports
        // the creation.
        QCOMPARE(script.Texts().value(1), QStringLiteral("شرح موارد برگشتي بايد با «برگشتِ» آغاز شود"));
        QCOMPARE(script.LastText(), QStringLiteral("برگشتِ هزينه کسر شده از فاکتور فروش به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT OU_Use_Type || '/' || OU_Kind FROM dbo.OU")), QStringLiteral("3/false"));
        // Fails if a dialog came up that the script had no answer for.
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Each of the eight lists: a heading created under its use type and kind, refused as a
    // duplicate, edited and deleted, each with the list's own message.
    void eachListsMessages_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("stored");
        // The list number spells out the stored pair: its middle digit is OU_Use_Type and its last
        // digit OU_Kind, 1 for true. So 111 is stored as 1/true and 130 as 3/false.
        QTest::newRow("111") << 111 << QStringLiteral("درآمد اضافه شده به فاکتور فروش") << QStringLiteral("1/true");
        QTest::newRow("110") << 110 << QStringLiteral("هزينه اضافه شده به فاکتور فروش") << QStringLiteral("1/false");
        QTest::newRow("101") << 101 << QStringLiteral("هزينه اضافه شده به فاکتور خريد") << QStringLiteral("0/true");
        QTest::newRow("100") << 100 << QStringLiteral("درآمد اضافه شده به فاکتور خريد") << QStringLiteral("0/false");
        QTest::newRow("121") << 121 << QStringLiteral("برگشتِ هزينه اضافه شده به فاکتور خريد") << QStringLiteral("2/true");
        QTest::newRow("120") << 120 << QStringLiteral("برگشتِ درآمد کسر شده از فاکتور خريد") << QStringLiteral("2/false");
        QTest::newRow("131") << 131 << QStringLiteral("برگشتِ درآمد اضافه شده به فاکتور فروش") << QStringLiteral("3/true");
        QTest::newRow("130") << 130 << QStringLiteral("برگشتِ هزينه کسر شده از فاکتور فروش") << QStringLiteral("3/false");
    }
    void eachListsMessages()
    {
        QFETCH(int, n);
        QFETCH(QString, subject);
        QFETCH(QString, stored);
        // Invoice rows go first, because they refer to the headings by OU_Id.
        w->year(QStringLiteral("DELETE FROM dbo.TmpFOU; DELETE FROM dbo.OU"));
        qxtest::DialogScript script;
        TFOU f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, n);
        QCOMPARE(f.N_JADVAL, n);
        const QString name = accName;
        const auto fill = [name](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            o.LookupAcc->setCurrentIndex(o.LookupAcc->findText(name));
            emit o.LookupAcc->Chosen();
            // The return lists accept no description without this prefix and the others don't mind
            // it, so one text serves all eight.
            o.E_Desc->setText(QStringLiteral("برگشتِ حمل"));
            o.Confirm();
        };
        script.Do(fill).Answer(mrOk);
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QCOMPARE(script.LastText(), subject + QStringLiteral(" به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT OU_Use_Type || '/' || OU_Kind FROM dbo.OU")), stored);
        script.Do(fill).Answer(mrOk).Reject();
        QTest::mouseClick(f.B_New, Qt::LeftButton);
        QVERIFY2(script.Texts().contains(subject + QStringLiteral(" تکراري مي باشد")), qPrintable(script.Texts().join(u'|')));
        script.Clear();
        script.Do([](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            o.E_Desc->setText(QStringLiteral("برگشتِ کرايه"));
            o.Confirm();
        }).Answer(mrOk);
        QTest::mouseClick(f.B_Edit, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات مورد نظر شما اصلاح  گرديد"));
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        QCOMPARE(script.LastText(), subject + QStringLiteral(" به درستي حذف شد"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.OU")), QStringLiteral("0"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The picker: an item added (its amount from a percentage of the goods total), a second
    // with the same description refused, changed and removed, the header's totals following.
    void pickerItems()
    {
        // Three headings, of which list 111 may offer one: the second is inactive and the third is
        // of the other kind.
        w->year(QStringLiteral("DELETE FROM dbo.TmpFOU; DELETE FROM dbo.OU;"
                               "INSERT INTO dbo.OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive) VALUES "
                               "(1, true, '%1', 'حمل', true), (1, true, '%1', 'بيمه قديم', false), (1, false, '%1', 'تخفيف', true)")
                    .arg(acc));
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        // Reads the total stored in the invoice header, to be compared with the one the picker
        // holds; both must follow each change.
        const QString header = QStringLiteral("SELECT Sum_Afzayandeh::int FROM dbo.TmpHFactor WHERE Id = %1").arg(doc);
        qxtest::DialogScript script;
        TFSearchOu p;
        // The list, the document and the goods total are set before OpenLists reads the data; the
        // percentages below are taken from GoodsTotal.
        p.N_JADVAL = 111;
        p.TMP_FACTOR_ID = doc;
        p.GoodsTotal = 10000;
        p.OpenLists();
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.Available.RecordCount(), 1);   // the inactive heading and the deduction are not offered

        const auto byPercent = [](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            QCOMPARE(o.E_SanadDesc->text(), QStringLiteral("حمل"));
            o.E_AmountPercent->setValue(2.5);
            QTest::mouseClick(o.B_Percent, Qt::LeftButton);
            // 2.5 percent of the goods total 10000.
            QCOMPARE(o.E_Amount->Value().ToDouble(), 250.0);
            o.Confirm();
        };
        // The keys: Enter from the description to the amount and on to the confirm button;
        // Enter in the percentage computes the amount, Right arrow there moves to it.
        const auto keys = [](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            o.E_SanadDesc->setFocus();
            QTest::keyClick(o.E_SanadDesc, Qt::Key_Return);
            // Asks the dialog for its own focus widget, which is known even when the window is not
            // the active one on the desktop.
            QCOMPARE(o.focusWidget(), static_cast<QWidget*>(o.E_Amount));
            QTest::keyClick(o.E_Amount, Qt::Key_Return);
            QCOMPARE(o.focusWidget(), static_cast<QWidget*>(o.B_Ok));
            o.E_AmountPercent->setFocus();
            o.E_AmountPercent->setValue(10);
            QTest::keyClick(o.E_AmountPercent, Qt::Key_Return);
            // 10 percent of 10000, computed by Enter without the button.
            QCOMPARE(o.E_Amount->Value().ToDouble(), 1000.0);
            QCOMPARE(o.focusWidget(), static_cast<QWidget*>(o.E_Amount));
            o.E_AmountPercent->setFocus();
            QTest::keyClick(o.E_AmountPercent, Qt::Key_Right);
            QCOMPARE(o.focusWidget(), static_cast<QWidget*>(o.E_Amount));
            // Enter in a dialog can press its default button; here it must have moved the focus
            // and left the dialog open.
            QVERIFY(d.isVisible());
            qxtest::SaveScreenshot(d, QStringLiteral("ou_amount_page"));
            // Clears the amount, so that the 250 checked next can't be a leftover.
            o.E_Amount->SetValue(Currency());
        };
        // Refused first without an amount, then added.
        script.Do([&](QDialog& d) {
            // Runs without an amount, so the refusal opens inside this call and takes the first
            // mrOk. The dialog then stays open for the key checks and for the percentage that
            // finally saves.
            dynamic_cast<TF_OU&>(d).Confirm();
            keys(d);
            byPercent(d);
        }).Answer(mrOk).Answer(mrOk);
        QTest::mouseClick(p.B_Add, Qt::LeftButton);
        // The empty string stands for the dialog of the item, which has no message text.
        QCOMPARE(script.Texts(), (QStringList{QString(), QStringLiteral("مبلغ را وارد کنيد"),
                                              QStringLiteral("کسري يا اضافي مورد نظر به درستي به فاکتور اضافه شد")}));
        QCOMPARE(p.Chosen.RecordCount(), 1);
        QCOMPARE(p.ChosenTotal, 250.0);
        QCOMPARE(text(header), QStringLiteral("250"));
        // The same heading with the same description: refused by the unique index.
        script.Clear();
        // Two dialogs this time, the item and the refusal; unlike the headings' window, the picker
        // does not show the item again.
        script.Do(byPercent).Answer(mrOk);
        p.G_Available->setFocus();
        QTest::keyClick(p.G_Available, Qt::Key_Return);
        QVERIFY2(script.LastText().startsWith(QStringLiteral("مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است")),
                 qPrintable(script.LastText()));
        // A refused item must leave both the total and the list as they were.
        QCOMPARE(p.ChosenTotal, 250.0);
        QCOMPARE(p.Chosen.RecordCount(), 1);

        // Changed: F4 on the chosen list.
        script.Clear();
        script.Do([](QDialog& d) {
            auto& o = dynamic_cast<TF_OU&>(d);
            // The dialog opens with the stored amount, not with an empty one.
            QCOMPARE(o.E_Amount->Value().ToDouble(), 250.0);
            o.E_Amount->SetValue(Currency::FromDouble(400));
            o.E_SanadDesc->setText(QStringLiteral(" کرايه "));
            o.Confirm();
        }).Answer(mrOk);
        p.G_Chosen->setFocus();
        QTest::keyClick(p.G_Chosen, Qt::Key_F4);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات مورد نظر به درستي اصلاح شد"));
        QCOMPARE(p.ChosenTotal, 400.0);
        QCOMPARE(text(header), QStringLiteral("400"));
        // Stored without the blanks typed around it.
        QCOMPARE(text(QStringLiteral("SELECT OU_SanadDesc FROM dbo.TmpFOU")), QStringLiteral("کرايه"));

        // Removed by its button after the question.
        script.Clear();
        // One answer is enough: a removal asks its question but reports nothing afterwards.
        script.Answer(mrYes);
        QTest::mouseClick(p.B_Remove, Qt::LeftButton);
        QCOMPARE(p.Chosen.RecordCount(), 0);
        QCOMPARE(p.ChosenTotal, 0.0);
        QCOMPARE(text(header), QStringLiteral("0"));

        // The filter of the offered headings.
        p.E_Filter->setText(QStringLiteral("بيمه"));
        // The word matches the inactive heading, so this also shows that filtering does not bring
        // inactive ones back.
        QCOMPARE(p.Available.RecordCount(), 0);
        // setText leaves the cursor at the end, where Delete would remove nothing in a plain line
        // edit; the key is expected to empty the filter and restore the full list.
        QTest::keyClick(p.E_Filter, Qt::Key_Delete);
        QCOMPARE(p.Available.RecordCount(), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The visitor's commission row: written anew on each save, one row a document; a
    // document that is not there is refused with its message.
    void visitorCommissionRow()
    {
        qxtest::DialogScript script;
        const int doc = w->yearValue(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        // An agreementId of 0 means no agreement and is expected in the table as NULL, shown as
        // "-" by the query below.
        TVisitorKarmozd k{.tmpId = doc, .visitor = QStringLiteral("V1"), .agreementId = 0, .shape = QStringLiteral("F"),
                          .description = QStringLiteral("پورسانت"), .amount = Currency::FromDouble(1500)};
        QVERIFY(SaveVisitorKarmozd(QStringLiteral("FFactor"), k));
        k.amount = Currency::FromDouble(1800);
        QVERIFY(SaveVisitorKarmozd(QStringLiteral("FFactor"), k));
        // string_agg would list two entries if the second save had added a row instead of
        // replacing the first; only the 1800 may remain.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_Code || ':' || K_Price::int || ':' || coalesce(V_AgreeID::text, '-') "
                                     "|| ':' || ShapeOfSabt, ',') FROM dbo.TmpFKarmozd WHERE H_Id = %1").arg(doc)),
                 QStringLiteral("V1:1800:-:F"));
        script.Answer(mrOk);
        // An id well above the one just created, so no temporary invoice has it. The save must
        // return false after its message, which takes the mrOk queued above.
        k.tmpId = doc + 1000;
        QVERIFY(!SaveVisitorKarmozd(QStringLiteral("FFactor"), k));
        QCOMPARE(script.LastText(), QStringLiteral("خطا در اضافه کردن کارمزد مورد نظر به فاکتور"));
        QVERIFY(script.Unexpected().isEmpty());
    }
};


QX_TEST_CLASS(TstOU)
#include "tst_ou.moc"
