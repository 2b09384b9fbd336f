/*
 * Runs the dialog that prints labels for the current row of KalaList, which the caller sets
 * beforehand. Showing it loads the texts from Co_Options, and choosing a layout sets the count
 * together with its ceiling, labelCountMax_. Printing checks the boxes, stores the texts, replaces
 * this session's label row and previews the report laid out by the chosen layout.
 * CurrentLabelModel joins the steps: it turns the choice in C_Model into the layout record that
 * the count, the editor and the print work from.
 */
#include "goods/labels/ULabelRun.h"

#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "goods/labels/U_PrintLabel_NE.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kMsgTopDesc = QStringLiteral("توضيح بالاي برچسب را وارد كنيد");
const QString kMsgDownDesc = QStringLiteral("توضيح پائين برچسب را وارد كنيد");
const QString kMsgLabelModel = QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد");
const QString kMsgLabelCount = QStringLiteral("تعداد چاپ را وارد كنيد");
const QString kLabelReport = QStringLiteral("LabelPrint");

} // namespace

TFLabelRun::TFLabelRun(QWidget* owner) : QDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FLabelRun"));
    setLayoutDirection(Qt::RightToLeft);
    MSModelBarcode.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MSModelBarcode.SetStoredProcName(QStringLiteral("LabelLayouts"));

    auto* root = new QVBoxLayout(this);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Tb_ChapBarcode"));
    root->addWidget(page);
    auto* f = new QFormLayout(page);
    Lb_KalaName = new QLabel;
    Lb_KalaName->setObjectName(QStringLiteral("Lb_KalaName"));
    f->addRow(Lb_KalaName);
    C_Model = new ui::LookupBox;
    C_Model->setObjectName(QStringLiteral("C_Model"));
    // Row_Id is the key and L_Name the shown text; CurrentLabelModel relies on this when it looks
    // up KeyValue in the Row_Id column.
    C_Model->SetListSource(&MSModelBarcode, QStringLiteral("Row_Id"), QStringLiteral("L_Name"),
                           {{QStringLiteral("L_Name"), QStringLiteral("نام مدل")},
                            {QStringLiteral("Row_Id"), QStringLiteral("كد مدل")}});
    S_ITEMS = new QPushButton(QStringLiteral("تغيير مشخصات چاپ برچسب"));
    S_ITEMS->setObjectName(QStringLiteral("S_ITEMS"));
    auto* model = new QHBoxLayout;
    model->addWidget(C_Model, 1);
    model->addWidget(S_ITEMS);
    f->addRow(QStringLiteral("انتخاب صفحات مدل چاپ برچسب"), model);
    cx_Num = new QLineEdit;
    cx_Num->setObjectName(QStringLiteral("cx_Num"));
    // A validator lets unfinished input stand, such as an empty box or 0, which is why
    // B_PrintLabelClick tests the count again.
    cx_Num->setValidator(new QIntValidator(1, 100, cx_Num));
    cx_Num->setLayoutDirection(Qt::LeftToRight);
    f->addRow(QStringLiteral("تعداد چاپ :"), cx_Num);
    Rz_Top = new QCheckBox(QStringLiteral("نمايش توضيج بالاي برچسب"));
    Cx_Top = new QLineEdit;
    Cx_Top->setObjectName(QStringLiteral("Cx_Top"));
    Cx_Top->setEnabled(false);
    f->addRow(Rz_Top, Cx_Top);
    Rz_Desc = new QCheckBox(QStringLiteral("نمايش توضيح پائين برچسب"));
    cx_Desc = new QLineEdit;
    cx_Desc->setObjectName(QStringLiteral("cx_Desc"));
    cx_Desc->setEnabled(false);
    f->addRow(Rz_Desc, cx_Desc);
    Rz_Name = new QCheckBox(QStringLiteral("نمايش نام و قيمت كالا"));
    Rz_Name->setChecked(true);
    f->addRow(Rz_Name);
    B_PrintLabel = new QPushButton(QStringLiteral("چاپ      Ctrl+P"));
    ui::SetButtonResult(*B_PrintLabel, mrOk);
    B_PrintLabelCancel = new QPushButton(QStringLiteral("بازگشت"));
    ui::SetButtonResult(*B_PrintLabelCancel, mrCancel);
    connect(B_PrintLabelCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_PrintLabel);
    buttons->addWidget(B_PrintLabelCancel);
    f->addRow(buttons);

    connect(C_Model, &QComboBox::currentIndexChanged, this, [this] { C_ModelChange(); });
    // textEdited fires for the user's typing and not for setText, so the correction does not call
    // itself. With a ceiling of 4, typing 7 turns into 4.
    connect(cx_Num, &QLineEdit::textEdited, this, [this] {
        if (cx_Num->text().toInt() > labelCountMax_)
            cx_Num->setText(QString::number(labelCountMax_));
    });
    connect(S_ITEMS, &QPushButton::clicked, this, &TFLabelRun::S_ITEMSClick);
    // The signal is clicked and not toggled, because FormShow ticks the boxes from stored options.
    // With toggled, that loading would run the handlers, which move the focus or clear a text.
    connect(Rz_Top, &QCheckBox::clicked, this, &TFLabelRun::Rz_TopClick);
    connect(Rz_Desc, &QCheckBox::clicked, this, &TFLabelRun::Rz_DescClick);
    connect(B_PrintLabel, &QPushButton::clicked, this, &TFLabelRun::B_PrintLabelClick);
    // Enter leads from either text to the layouts, from a chosen layout to the count, and from a
    // filled count to the print button.
    auto toModels = [this] {
        C_Model->setFocus();
        C_Model->DropDown();
    };
    ui::OnEnterKey(Cx_Top, toModels);
    ui::OnEnterKey(cx_Desc, toModels);
    ui::OnEnterKey(C_Model, [this] {
        if (C_Model->HasChoice())
            cx_Num->setFocus();
    });
    ui::OnEnterKey(cx_Num, [this] {
        if (!cx_Num->text().isEmpty())
            B_PrintLabel->setFocus();
    });
    // No button is the dialog's default: Enter is the boxes' own.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void TFLabelRun::OpenLabelModels()
{
    // Closing first makes Open run the procedure again; the box is reloaded last so that it lists
    // the new rows.
    MSModelBarcode.Close();
    MSModelBarcode.Open();
    C_Model->Reload();
}

void TFLabelRun::FormShow()
{
    if (FDM0) {
        const db::Result r = FDM0->MDB_Connection.Execute(
            QStringLiteral("SELECT PLabelUpDesc_Visible, PLabelUpDesc_Text, PLabelDownDesc_Visible, PLabelDownDesc_Text "
                           "FROM dbo.Co_Options WHERE Co_Id = $1::integer"),
            {FDM0->Active_Co_Id});
        // Without an options row for the company the ticks and texts stay as they were.
        if (!r.rows.isEmpty()) {
            const db::DataSet::Row& row = r.rows.first();
            Rz_Top->setChecked(row.at(0).toBool());
            Cx_Top->setText(row.at(1).toString());
            Rz_Desc->setChecked(row.at(2).toBool());
            cx_Desc->setText(row.at(3).toString());
        }
        // Set by hand, since setChecked does not run the click handlers that otherwise enable the
        // text boxes.
        Cx_Top->setEnabled(Rz_Top->isChecked());
        cx_Desc->setEnabled(Rz_Desc->isChecked());
    }
    // A layout kept from an earlier showing sends the focus straight to the count. Otherwise the
    // layouts are read, if not yet open, and dropped down.
    if (C_Model->HasChoice()) {
        cx_Num->setFocus();
    } else {
        if (!MSModelBarcode.Active())
            OpenLabelModels();
        C_Model->setFocus();
        C_Model->DropDown();
    }
}

// Moves the dataset's current row to the chosen layout and copies it into m. On false, m is left
// as it was: nothing is chosen, the layouts are closed, or the key is not among them.
bool TFLabelRun::CurrentLabelModel(TLabelModel& m)
{
    if (!C_Model->HasChoice() || !MSModelBarcode.Active() || !MSModelBarcode.Locate(u"Row_Id", C_Model->KeyValue()))
        return false;
    m = LabelModelOf(MSModelBarcode);
    return true;
}

void TFLabelRun::C_ModelChange()
{
    TLabelModel m;
    if (!CurrentLabelModel(m))
        return;
    // The count starts at, and cannot pass, the model's number of labels across.
    const int columns = qMax(1, m.L_ColumnNo);
    // A layout with 0 columns gives a count of 1, one with 4 gives 4, and one with 150 gives 100,
    // the validator's upper limit.
    labelCountMax_ = qMin(columns, 100);
    cx_Num->setText(QString::number(labelCountMax_));
}

void TFLabelRun::Rz_TopClick()
{
    // Unticking empties the text as well, so the next storeLabelOptions writes an empty text and
    // the old one does not return. Rz_DescClick does the same for the lower text.
    Cx_Top->setEnabled(Rz_Top->isChecked());
    if (Rz_Top->isChecked())
        Cx_Top->setFocus();
    else
        Cx_Top->clear();
}

void TFLabelRun::Rz_DescClick()
{
    cx_Desc->setEnabled(Rz_Desc->isChecked());
    if (Rz_Desc->isChecked())
        cx_Desc->setFocus();
    else
        cx_Desc->clear();
}

void TFLabelRun::S_ITEMSClick()
{
    TLabelModel m;
    if (!CurrentLabelModel(m))
        return;
    TF_PrintLabel_NE dlg(this);
    dlg.LoadModel(m);
    dlg.adjustSize();
    ui::CentreInWorkArea(&dlg);
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    // The whole record is replaced by the editor's, so its Row_Id must come back unchanged:
    // ChangeLabelModel finds the row to update by it.
    m = dlg.Model();
    if (!ChangeLabelModel(FDM1->MSConnection1, m))
        return;
    // The dataset is refreshed before the box reloads from it. C_ModelChange is then called
    // directly, because a changed column count need not change the box's index, and the count must
    // follow the new layout.
    MSModelBarcode.Refresh();
    C_Model->Reload();
    C_ModelChange();
}

void TFLabelRun::B_PrintLabelClick()
{
    // The checks run from top to bottom, and the first that fails shows its message, focuses its
    // box and stops the print.
    if (Rz_Top->isChecked() && Cx_Top->text().trimmed().isEmpty())
        return refuse(kMsgTopDesc, Cx_Top);
    if (Rz_Desc->isChecked() && cx_Desc->text().trimmed().isEmpty())
        return refuse(kMsgDownDesc, cx_Desc);
    if (!C_Model->HasChoice())
        return refuse(kMsgLabelModel, C_Model);
    if (cx_Num->text().trimmed().isEmpty() || cx_Num->text().toInt() < 1)
        return refuse(kMsgLabelCount, cx_Num);
    if (cx_Num->text().toInt() > labelCountMax_)
        cx_Num->setText(QString::number(labelCountMax_));
    // Stored before printing, so the texts are kept even when printLabels then finds no goods row
    // or cannot load the report.
    storeLabelOptions();
    printLabels();
    // The dialog stays open for another print.
}

void TFLabelRun::storeLabelOptions()
{
    if (!FDM0)
        return;
    FDM0->MDB_Connection.Execute(QStringLiteral("UPDATE dbo.Co_Options SET PLabelUpDesc_Visible = $1, PLabelUpDesc_Text = $2, "
                                                "PLabelDownDesc_Visible = $3, PLabelDownDesc_Text = $4 WHERE Co_Id = $5::integer"),
                                 {Rz_Top->isChecked(), Cx_Top->text(), Rz_Desc->isChecked(), cx_Desc->text(), FDM0->Active_Co_Id});
}

// Writes one row for the current goods item: its code, the code to be printed, and the number of
// labels. LabelRowsSql later repeats the row by that number.
void TFLabelRun::fillLabelRows()
{
    QString code, printed;
    if (KalaList && KalaList->Active() && !KalaList->IsEmpty()) {
        code = KalaList->FieldByName(u"K_Code").AsString();
        // A branch list carries its printable code in K_UserCode; for the company's own list the
        // setting behind LabelCodeField picks the column.
        const QString field = PrintLabelForBranch ? QStringLiteral("K_UserCode") : LabelCodeField(FDM1->MSConnection1);
        printed = KalaList->FieldByName(field).AsString();
    }
    // The three values must come in the order goods code, printed code, count, as the insert in
    // ReplaceLabelRun expects. The casts give the bare placeholders their types.
    ReplaceLabelRun(FDM1->MSConnection1, QStringLiteral("SELECT $1::text, $2::text, $3::integer"),
                    {code, printed, cx_Num->text().toInt()});
}

bool TFLabelRun::printLabels()
{
    if (!FDM1)
        return false;
    if (!KalaList || !KalaList->Active() || KalaList->IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return false;
    }
    TLabelModel model;
    if (!CurrentLabelModel(model))
        return false;
    const QString name = FDM1->CreateSelectReport(kLabelReport);
    // Must come before SetLabelSheet on every print: that call scales and copies the template's
    // objects in place, so a second run on the same template would scale and copy them again. A
    // failed load leaves the stored label rows alone.
    if (!FDM1->LoadReport(name))
        return false;
    fillLabelRows();
    report::Report& r = FDM1->frxReport1;
    // The branch code goes both to the BRCODe parameter of the SDACBData dataset, if the template
    // has them, and to a report variable.
    if (PrintLabelForBranch) {
        for (const QString& ds : r.DataSetNames())
            if (ds.compare(QStringLiteral("SDACBData"), Qt::CaseInsensitive) == 0)
                if (db::Param* p = r.Params(ds).Find(u"BRCODe"))
                    p->SetAsInteger(BrCode);
        r.SetVariable(QStringLiteral("BRCode"), BrCode);
    }
    const TLabelChoices choices{Rz_Name->isChecked(), Rz_Top->isChecked(), Rz_Desc->isChecked(), Cx_Top->text(),
                                cx_Desc->text()};
    SetLabelSheet(r, model, &choices);
    // The labels are previewed in a modal window; the child-window preview comes back after.
    report::PreviewOptions& preview = r.PreviewSettings();
    const bool wasModal = preview.modal;
    preview.modal = true;
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    preview.modal = wasModal;
    return true;
}


int TFLabelRun::ShowModal() { return ui::ExecModal(*this); }

void TFLabelRun::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The caller's caption shows whole in the title bar.
        ui::FitTitle(*this);
    }
    QDialog::setVisible(visible);
}

void TFLabelRun::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimized window is restored.
    // Running FormShow for them would overwrite texts the user has typed.
    if (!e->spontaneous())
        FormShow();
}

void TFLabelRun::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        // Ends with mrAbort in place of QDialog's own reject, so the caller can tell Esc from the
        // return button.
        done(mrAbort);
        return;
    }
    if (ctrl && key == Qt::Key_P) {
        B_PrintLabelClick();
        return;
    }
    if (ui::EnterPressesFocusedButton(e, this))
        return;
    QDialog::keyPressEvent(e);
}

void TFLabelRun::refuse(const QString& message, QWidget* field)
{
    ShowMsg(message);
    if (field) {
        // The focus moves once the message is shown, and a text box has its content selected so
        // that typing replaces it.
        field->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
    }
}
