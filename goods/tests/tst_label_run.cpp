// The goods list's label print TFLabelRun as a user drives it: the layout sets the count and
// its limit, the company's label texts, the checks before printing in their order, the sheet
// printed with readable barcodes for the goods and for a branch's goods, a missing template,
// and the layout editor's rename.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "goods/labels/ULabelRun.h"
#include "goods/labels/U_PrintLabel_NE.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The messages shown, without the dialog under test itself.
QStringList messages(const qxtest::DialogScript& script)
{
    // The order of showing is kept, so a test can compare the whole list at once and so prove
    // which check spoke first.
    QStringList out;
    for (const auto& d : script.ShownDialogs())
        if (d.className != QLatin1String("TFLabelRun"))
            out << d.text;
    return out;
}

} // namespace

// One world, one goods list and one set of layouts serve all the tests, and Qt Test runs the slots
// in the order they are declared. That order matters: printChecksInOrder expects TmpPrintLabel to
// be empty, so it has to stay ahead of labelSheetPrintsWithReadableBarcodes, which leaves rows
// there.
class TstLabelRun : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Stands in as the report path during the tests: it holds the copied template and the printed
    // PDF, and goes away with the test object.
    QTemporaryDir reports;
    // The list the dialogs print from through KalaList. Its current row decides which goods is
    // printed, so a test that cares has to Locate first.
    db::Query kala;
    // The Row_Id keys of the two layouts. The insert does not set them, so initTestCase reads them
    // back by name; they are 0 until then.
    int fourColumns = 0, single = 0;
    QString previousReportPath;

    int modelId(const QString& name)
    {
        // The name goes into the SQL text as it is, so it must not contain a single quote.
        return w->yearValue(QStringLiteral("SELECT Row_Id FROM LabelPrint WHERE L_Name = '%1'").arg(name)).toInt();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("labelrun"));
        // Only the upper description is given. The lower one is left to the column's default, and
        // modelSetsTheCountAndItsLimit expects it to come up unticked.
        w->master(QStringLiteral("INSERT INTO Co_Options (Co_Id, PLabelUpDesc_Visible, PLabelUpDesc_Text) VALUES (1, true, 'حراج')"));
        // Barcode and user code differ for each goods, so the printed text shows which one was
        // taken. The four column layout fits its page: 3 left, 4 labels of 48 and 3 gaps of 3 make
        // 204 of 210. The one column layout leaves font and size NULL for the rename test.
        w->year(QStringLiteral(
            "INSERT INTO KalaId (K_Code, K_Name1, Barcode, K_CodeUser, K_CodeFani, K_PrFo) VALUES "
            "  ('K1', 'شیر پاستوریزه', '6260100200300', 'U77', 'F-1', 125000), ('K2', 'ماست', '6260100200317', 'U78', NULL, 90000);"
            "INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, L_Witdh, L_Height, L_FTop, L_FLeft, "
            "  L_KNFont, L_KNSize) VALUES ('چهار ستونی', 210, 40, 4, 3, 2, 48, 30, 3, 3, 'Tahoma', 9),"
            "  ('تک ستونی', 60, 40, 1, 0, 0, 50, 30, 2, 2, NULL, NULL);"));
        fourColumns = modelId(QStringLiteral("چهار ستونی"));
        single = modelId(QStringLiteral("تک ستونی"));
        kala.SetConnection(&w->co());
        kala.SetSQL(QStringLiteral("SELECT * FROM KalaId ORDER BY K_Code"));
        kala.Open();
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/LabelPrint.fr3");
        // The tests work on a copy, so the report path can be a folder of their own that also
        // takes the PDF. QFile::copy does not overwrite, which is no obstacle in a new folder.
        QVERIFY2(QFile::copy(shipped, reports.filePath(QStringLiteral("LabelPrint.fr3"))), qPrintable(shipped));
        {
            report::Report check;
            // Loading the template once here lets a broken one fail in the setup with the loader's
            // own text, and not later in the middle of a print.
            QVERIFY2(check.LoadFromFolder(reports.path() + u'/', QStringLiteral("LabelPrint.fr3")), qPrintable(check.LastError()));
        }
        // The path belongs to the whole application, so it has to be saved before the next line
        // replaces it; cleanupTestCase puts it back.
        previousReportPath = AppPaths().ReportPath;
        SetAppPath(&TAppPaths::ReportPath, reports.path() + u'/');
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
        SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
        SetCompanyOption(&TCompanyOptions::Co_HeaderV, false);
    }
    void cleanupTestCase()
    {
        SetAppPath(&TAppPaths::ReportPath, previousReportPath);
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
        SetCompanyOption(&TCompanyOptions::Co_HeaderV, false);
        w.reset();
    }

    void modelSetsTheCountAndItsLimit()
    {
        // Declared before the form, so it is in place for whatever the form shows and is destroyed
        // after it.
        qxtest::DialogScript script;
        TFLabelRun f;
        f.OpenLabelModels();
        QCOMPARE(f.C_Model->count(), 2);
        QVERIFY(f.C_Model->SetKeyValue(fourColumns));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("4"));
        // Never above the model's four labels across.
        f.cx_Num->clear();
        // The key is sent as a user would type it, so the limit is tested on input. The box is
        // cleared first, as a 9 typed behind the 4 would make 49.
        QTest::keyClicks(f.cx_Num, QStringLiteral("9"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("4"));
        f.cx_Num->clear();
        QTest::keyClicks(f.cx_Num, QStringLiteral("3"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("3"));
        QVERIFY(f.C_Model->SetKeyValue(single));
        // A new layout replaces the count typed for the previous one: the 3 becomes 1, the only
        // count this layout allows across.
        QCOMPARE(f.cx_Num->text(), QStringLiteral("1"));
        // Showing: the label texts come from the company's options; a chosen model puts the cursor on the count.
        f.FormShow();
        QVERIFY(f.Rz_Top->isChecked());
        QCOMPARE(f.Cx_Top->text(), QStringLiteral("حراج"));
        QVERIFY(!f.Rz_Desc->isChecked() && !f.cx_Desc->isEnabled());
        // focusWidget() names the child that would get the focus, so this holds although the
        // window is never shown or active here.
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Num));
        // Unchecking a description clears it; checking enables and focuses it.
        f.Rz_Top->click();
        QVERIFY(f.Cx_Top->text().isEmpty() && !f.Cx_Top->isEnabled());
        f.Rz_Desc->click();
        QVERIFY(f.cx_Desc->isEnabled());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Desc));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    // Enter moves on from the layout to the count and from the count to the print button;
    // Esc leaves with Abort.
    void keysMoveOn()
    {
        qxtest::DialogScript script;
        TFLabelRun f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.OpenLabelModels();
        QVERIFY(f.C_Model->SetKeyValue(single));
        // With the list still open, Enter would go to the popup and not to the combo box.
        f.C_Model->hidePopup();
        f.C_Model->setFocus();
        QTest::keyClick(f.C_Model, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Num));
        // The keypad's Enter is a key code of its own in Qt, apart from Key_Return used above, so
        // the two steps together cover both keys.
        QTest::keyClick(f.cx_Num, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.B_PrintLabel));
        QTest::keyClick(&f, Qt::Key_Escape);
        // Qt's own handling of Esc would leave QDialog::Rejected, so the form has to set this
        // result itself.
        QCOMPARE(f.result(), int(mrAbort));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    void printChecksInOrder()
    {
        qxtest::DialogScript script;
        TFLabelRun f;
        f.KalaList = &kala;
        f.OpenLabelModels();
        // FormShow is not called, so the company's saved text is not loaded and both ticked
        // descriptions start empty. Each click below stops at the first check that fails; the test
        // then mends just that one, and the next click reaches the following check.
        f.Rz_Top->setChecked(true);
        f.Rz_Desc->setChecked(true);
        f.B_PrintLabelClick();
        f.Cx_Top->setText(QStringLiteral("بالا"));
        f.B_PrintLabelClick();
        f.cx_Desc->setText(QStringLiteral("پایین"));
        f.B_PrintLabelClick();
        f.C_Model->SetKeyValue(single);
        // Choosing the layout has just filled in 1, so the count must be emptied to reach the last
        // check.
        f.cx_Num->clear();
        f.B_PrintLabelClick();
        QCOMPARE(messages(script), (QStringList{QStringLiteral("توضيح بالاي برچسب را وارد كنيد"),
                                                QStringLiteral("توضيح پائين برچسب را وارد كنيد"),
                                                QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"),
                                                QStringLiteral("تعداد چاپ را وارد كنيد")}));
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Num));
        // The checks come before the first write: four refused clicks leave no row behind.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM TmpPrintLabel")).toInt(), 0);
    }

    void labelSheetPrintsWithReadableBarcodes()
    {
        qxtest::DialogScript script;
        // The company prints the goods' user code; another session has a run of its own.
        w->year(QStringLiteral("UPDATE Options SET KalaCodeShow = 'UC' WHERE rowID = 1"));
        auto other = std::make_unique<db::Connection>();
        // A second connection to the same company puts its run into the same table. Its K2/U78/6
        // must survive this session's prints and stay off their sheets.
        qxtest::Configure(*other, w->dbs.CompanyName());
        other->Connect();
        other->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpPrintLabel (L_KCode, L_Barcode, L_Num) VALUES ('K2', 'U78', 6)"));

        TFLabelRun f;
        f.KalaList = &kala;
        QVERIFY(kala.Locate(u"K_Code", QStringLiteral("K1")));
        f.Lb_KalaName->setText(kala.FieldByName(u"K_Name1").AsString());
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(fourColumns);
        // Called after the layout is chosen; it loads the saved upper text, so only the lower one
        // is typed below.
        f.FormShow();
        f.Rz_Desc->click();
        f.cx_Desc->setText(QStringLiteral("تاریخ تولید ۱۴۰۳"));
        const QString pdf = reports.filePath(QStringLiteral("labels.pdf"));
        // The print goes to this file. The setting sits on the report shared through FDM1, so it
        // is cleared again at the end of the test.
        FDM1->frxReport1.PrintSettings().outputFile = pdf;
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(messages(script).isEmpty(), qPrintable(messages(script).join(u'|')));
        QCOMPARE(f.result(), 0);   // the dialog stays open for another print

        // This session's run: the goods, its user code, four labels; the other run is untouched.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(L_KCode || '/' || L_Barcode || '/' || L_Num, ',' ORDER BY L_KCode) "
                                             "FROM TmpPrintLabel")).toString(),
                 QStringLiteral("K1/U77/4,K2/U78/6"));
        // Printing also saves the descriptions in the company's options: the lower one, absent
        // before, now has its text and its tick.
        QCOMPARE(w->masterValue(QStringLiteral("SELECT PLabelUpDesc_Text || '|' || PLabelDownDesc_Visible || '|' || PLabelDownDesc_Text "
                                               "FROM Co_Options WHERE Co_Id = 1")).toString(),
                 QStringLiteral("حراج|true|تاریخ تولید ۱۴۰۳"));

        // The sheet: one row of four labels, each with its barcode drawn and no other run's labels.
        const report::Report& r = FDM1->frxReport1;
        QCOMPARE(r.PageCount(), 1);
        int barcodes = 0;
        for (const report::PreparedItem& it : r.Prepared().pages.first().items)
            if (it.type == report::PreparedItem::Type::Barcode) {
                ++barcodes;
                QVERIFY(it.barcode && it.barcode->error.isEmpty());
                QVERIFY(it.barcode->bars.size() >= 10);
                // The page is 210 wide, and the fourth label runs from 3 + 3 x (48 + 3) = 156 to
                // 204, so no barcode may reach past the edge.
                QVERIFY(it.rect.width() > 30 && it.rect.right() <= 210);
            }
        QCOMPARE(barcodes, 4);
        // The page size is the layout's L_WPage and L_HPage.
        QCOMPARE(r.Prepared().pages.first().size, QSizeF(210, 40));
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTopDesc")).size() + rtk::Texts(r, QStringLiteral("MTopDesc_4")).size(), 2);
        // Expected and extracted text both go through Squeeze, so they are compared in the same
        // form.
        const QString text = rtk::Squeeze(rtk::PdfText(pdf));
        QCOMPARE(text.count(QStringLiteral("U77")), 4);
        QVERIFY(!text.contains(QStringLiteral("U78")));
        QCOMPARE(text.count(QStringLiteral("125,000")), 4);
        QVERIFY2(text.contains(rtk::Squeeze(QStringLiteral("شیر پاستوریزه"))), qPrintable(text.left(300)));
        QVERIFY(text.contains(rtk::Squeeze(QStringLiteral("حراج"))));
        const QString labels = QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("labels.pdf"));
        // QFile::copy fails when the target exists, so the sheet of an earlier run has to go
        // first. The copy outlives the temporary folder.
        QFile::remove(labels);
        QFile::copy(pdf, labels);
        // Each label's barcode reads back as the goods' code.
        QTemporaryDir pictures;
        QCOMPARE(rtk::DecodedBarcodes(FDM1->frxReport1, pictures.path()), QStringList(4, QStringLiteral("U77")));

        // For a branch: the branch list's goods code and user code, the branch in the report.
        db::MemTable branchKala;
        // The branch list calls its code K_UserCode where KalaId has K_CodeUser, so the dialog has
        // to read another field. B-2 differs from K2's own U78, which shows on the label which
        // source was used.
        branchKala.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
        branchKala.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
        branchKala.CreateTable();
        branchKala.AppendRecord({QStringLiteral("K2"), QStringLiteral("B-2")});
        f.KalaList = &branchKala;
        f.PrintLabelForBranch = true;
        f.BrCode = 3;
        f.C_Model->SetKeyValue(single);
        f.B_PrintLabelClick();
        // The new run replaces this session's earlier K1/U77/4 and leaves the other session's row.
        // Ordering by L_Num puts 1 before 6.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(L_KCode || '/' || L_Barcode || '/' || L_Num, ',' ORDER BY L_Num) "
                                             "FROM TmpPrintLabel")).toString(),
                 QStringLiteral("K2/B-2/1,K2/U78/6"));
        QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("BRCode")).toInt(), 3);
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf)).contains(QStringLiteral("B-2")));
        QCOMPARE(rtk::DecodedBarcodes(FDM1->frxReport1, pictures.path()), QStringList{QStringLiteral("B-2")});
        FDM1->frxReport1.PrintSettings().outputFile.clear();
    }

    void aMissingTemplateIsReported()
    {
        qxtest::DialogScript script;
        QTemporaryDir empty;
        const QString keep = AppPaths().ReportPath;
        SetAppPath(&TAppPaths::ReportPath, empty.path() + u'/');
        TFLabelRun f;
        f.KalaList = &kala;
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(single);
        // With the upper description unticked its check cannot stop the click before the template
        // is looked for.
        f.Rz_Top->setChecked(false);
        f.B_PrintLabelClick();
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the empty folder set for the next test.
        SetAppPath(&TAppPaths::ReportPath, keep);
        QCOMPARE(messages(script), QStringList{QStringLiteral("فايل گزارش در مسير مورد نظر يافت نشد\r\n") + empty.path() +
                                               QStringLiteral("/LabelPrint.fr3")});
    }

    // "تغيير مشخصات چاپ برچسب" opens the layout editor on the chosen layout; a name another
    // layout has is refused and nothing is written, another name is written and shown.
    void renamingAModelToAnothersNameIsRefused()
    {
        qxtest::DialogScript script;
        const auto editAs = [&](const QString& newName) {
            // The step runs later, when the editor opens, so the name is captured by value; the
            // argument passed to editAs is gone by then.
            script.Do([newName](QDialog& d) {
                // A cast to a reference throws if some other dialog opened. A failing QCOMPARE in
                // here leaves only this lambda, not the test.
                auto& e = dynamic_cast<TF_PrintLabel_NE&>(d);
                QCOMPARE(TF_PrintLabel_NE::Number(e.Num_Row), 1.0);
                QCOMPARE(TF_PrintLabel_NE::Number(e.W_Label), 50.0);
                QVERIFY(e.KFont->text().isEmpty() && e.KSize->text().isEmpty());   // NULL shows empty
                e.name->setText(newName);
                e.Dis_Col->setText(QStringLiteral("1"));   // the editor wants a gap between columns
                e.Confirm();
            });
        };
        TFLabelRun f;
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(single);
        editAs(QStringLiteral("چهار ستونی"));
        // Queued behind the editor's step: first the editor is filled in, then the message about
        // the name is answered. Both must be ready before the click that opens them.
        script.Answer(mrOk);
        QTest::mouseClick(f.S_ITEMS, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("نام وارد شده تکراري مي باشد"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT L_Name || '/' || L_ColumnNo FROM LabelPrint WHERE Row_Id = %1").arg(single)).toString(),
                 QStringLiteral("تک ستونی/1"));
        script.Clear();
        editAs(QStringLiteral("دو ستونی"));
        script.Answer(mrOk);
        QTest::mouseClick(f.S_ITEMS, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح با موفقيت انجام شد"));
        // The empty font boxes are saved as 0 and an empty text. A NULL left in either column
        // would turn the whole joined text into NULL.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT L_Name || '/' || L_ColumnNo || '/' || L_KNSize || '/' || L_KNFont "
                                             "FROM LabelPrint WHERE Row_Id = %1").arg(single)).toString(),
                 QStringLiteral("دو ستونی/1/0/"));
        QCOMPARE(f.C_Model->currentText(), QStringLiteral("دو ستونی"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("1"));
        // Name and gap go back to what initTestCase inserted, as the layouts are shared by the
        // class.
        w->year(QStringLiteral("UPDATE LabelPrint SET L_Name = 'تک ستونی', L_ColumnNo = 1, L_ColumnGap = 0 WHERE Row_Id = %1").arg(single));
    }
};


// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after the class is complete.
QX_TEST_CLASS(TstLabelRun)
#include "tst_label_run.moc"
