/*
 * Runs a modal two-page picker: a cost centre is chosen on the first page, then one of its
 * assignments on the second, whose row is the result. Confirm drives both steps: on the centre
 * page it passes the chosen ExC_Code to the CostCentreDetailAccounts procedure and turns the page,
 * on the assignment page it accepts the dialog. Both pages share the two search boxes, and
 * applyFilter works on the dataset of the page shown, so clearBoxes empties the boxes and drops
 * the filters before a page change. ChooseFreeTafzil wraps the whole run and reads the result
 * while the dialog and its open dataset still exist.
 */
#include "ledger/USearchFreeTafzil.h"
#include "core/UMasterLookups.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UListForm.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds both pages and wires the controls, but reads no data: the centres are read in showEvent
// and the assignments in Confirm. FDM1 is dereferenced here, so it must exist before the dialog is
// created.
TFSearchFreeTafzil::TFSearchFreeTafzil(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSearchFreeTafzil"));
    setWindowTitle(QStringLiteral("انتخاب تفضيل يگانه از مراکز هزينه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* boxes = new QFormLayout;
    Edit2 = ui::Named(new QLineEdit(this), "Edit2");
    Edit1 = ui::Named(new QLineEdit(this), "Edit1");
    boxes->addRow(QStringLiteral("جستجو در نام :"), Edit2);
    boxes->addRow(QStringLiteral("جستجو در کد :"), Edit1);
    root->addLayout(boxes);

    Page1 = ui::Named(new QStackedWidget(this), "Page1");
    Tb_Center = ui::Named(new QWidget, "Tb_Center");
    auto* cl = new QVBoxLayout(Tb_Center);
    cl->setContentsMargins(0, 0, 0, 0);
    G_Center = ui::Named(new grid::GridView(Tb_Center), "G_Center");
    cl->addWidget(G_Center);
    Tb_Tafzil = ui::Named(new QWidget, "Tb_Tafzil");
    auto* tl = new QVBoxLayout(Tb_Tafzil);
    tl->setContentsMargins(0, 0, 0, 0);
    Label2 = ui::Named(new QLabel(Tb_Tafzil), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->installEventFilter(this);
    tl->addWidget(Label2);
    G_Tafzil = ui::Named(new grid::GridView(Tb_Tafzil), "G_Tafzil");
    tl->addWidget(G_Tafzil);
    Page1->addWidget(Tb_Center);
    Page1->addWidget(Tb_Tafzil);
    root->addWidget(Page1, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = ui::Named(new QPushButton(QStringLiteral("تاييد    Ctrl+S"), this), "B_Ok");
    auto* back = ui::Named(new QPushButton(QStringLiteral("انتخاب مرکز هزينه  F2"), this), "B_Back");
    auto* cancel = ui::Named(new QPushButton(QStringLiteral("انصراف    Esc"), this), "B_Cancel");
    // A push button in a dialog is auto-default unless told otherwise, and Enter in a search box
    // would then click one of them.
    for (QPushButton* b : {ok, back, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 2 lies after the OK and back buttons, so the stretch pushes the cancel button to the
    // far end.
    buttons->insertStretch(2);
    root->addLayout(buttons);
    ui::SetButtonResult(*cancel, QDialog::Rejected);
    connect(ok, &QPushButton::clicked, this, &TFSearchFreeTafzil::Confirm);
    connect(back, &QPushButton::clicked, this, &TFSearchFreeTafzil::BackToCenters);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &TFSearchFreeTafzil::Confirm);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TFSearchFreeTafzil::BackToCenters);
    // Connected only after both pages were added: adding the first page to an empty stack already
    // emits currentChanged, and codeKeys_ and nameKeys_ are not set until further down. From then
    // on each page change points both key helpers at the visible grid and enables the back button
    // only on the assignment page.
    connect(Page1, &QStackedWidget::currentChanged, this, [back, this] {
        const bool tafzil = Page1->currentWidget() == Tb_Tafzil;
        back->setEnabled(tafzil);
        codeKeys_->SetGrid(tafzil ? G_Tafzil : G_Center);
        nameKeys_->SetGrid(tafzil ? G_Tafzil : G_Center);
    });
    // The first page became current before the connection above was made, so the button's starting
    // state has to be set by hand.
    back->setEnabled(false);

    MSCenter.SetConnection(&FDM1->MSConnection1);
    lookups::CostCentresByNumber(MSCenter);
    G_Center->SetDataSet(&MSCenter);
    G_Center->SetColumns({{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزينه"), 220, true, true},
                          {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزينه"), 90, true, true},
                          {QStringLiteral("ExC_AccCode"), QStringLiteral("کد حساب"), 120, true, true}});
    MSTafzil.SetConnection(&FDM1->MSConnection1);
    MSTafzil.SetStoredProcName(QStringLiteral("CostCentreDetailAccounts"));
    G_Tafzil->SetDataSet(&MSTafzil);
    G_Tafzil->SetColumns({{QStringLiteral("FT_Name"), QStringLiteral("نام تفضيل يگانه"), 220, true, true},
                          {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 130, true, true}});
    for (grid::GridView* g : {G_Center, G_Tafzil}) {
        g->installEventFilter(this);
        connect(g, &QAbstractItemView::doubleClicked, this, &TFSearchFreeTafzil::Confirm);
    }
    codeKeys_ = new TPatternBox(Edit1, G_Center, this);
    nameKeys_ = new TPatternBox(Edit2, G_Center, this);
    connect(Edit1, &QLineEdit::textChanged, this, &TFSearchFreeTafzil::applyFilter);
    connect(Edit2, &QLineEdit::textChanged, this, &TFSearchFreeTafzil::applyFilter);
    resize(520, 440);
}

// Opens the centres only when they are not open yet, so a repeated showing keeps the list, while a
// showing after a failed read tries again.
void TFSearchFreeTafzil::showEvent(QShowEvent* e)
{
    TQxDialog::showEvent(e);
    if (!MSCenter.Active())
        TryDatabase(objectName(), {}, [this] { MSCenter.Open(); });
    Edit2->setFocus();
}

// Rebuilds the filter of the visible page's dataset from both boxes; it runs on each change of
// either text. A row must satisfy both boxes, and an empty box accepts every row.
void TFSearchFreeTafzil::applyFilter()
{
    const bool centres = Page1->currentWidget() == Tb_Center;
    // MSCenter and MSTafzil have different types, so one side is cast to the common base to let
    // the conditional give a single reference.
    db::DataSet& ds = centres ? static_cast<db::DataSet&>(MSCenter) : MSTafzil;
    if (!ds.Active())
        return;
    const QString name = Edit2->text().trimmed(), code = Edit1->text().trimmed();
    const QString nameField = centres ? QStringLiteral("ExC_Name") : QStringLiteral("Acc_Name");
    const QString codeField = centres ? QStringLiteral("ExC_AccCode") : QStringLiteral("Acc_Code");
    // Filtering is switched off before the callback is replaced, so the dataset is not left
    // filtering while its rule changes, and switching it on below applies the new rule to all
    // rows.
    ds.SetFiltered(false);
    if (name.isEmpty() && code.isEmpty()) {
        ds.OnFilterRecord = nullptr;
        return;
    }
    // Blanks alone count as no text, because the input was trimmed. With a name typed and the code
    // box empty, codePattern stays empty and only the name is tested.
    const QString namePattern = name.isEmpty() ? QString() : u'*' + MakeSearchPattern(name) + u'*';
    const QString codePattern = code.isEmpty() ? QString() : u'*' + MakeSearchPattern(code) + u'*';
    // Captures the patterns and field names by value: the callback outlives this call, so
    // references to these locals would dangle.
    ds.OnFilterRecord = [=](db::DataSet& d) {
        return (namePattern.isEmpty() || MatchesSearchPattern(d.FieldByName(nameField).AsString(), namePattern))
            && (codePattern.isEmpty() || MatchesSearchPattern(d.FieldByName(codeField).AsString(), codePattern));
    };
    ds.SetFiltered(true);
}

// Empties the boxes and removes the filters of both datasets. The blockers keep textChanged from
// calling applyFilter, which would handle the visible page's dataset only. A closed dataset can be
// passed over, since applyFilter sets a filter on an open one only.
void TFSearchFreeTafzil::clearBoxes()
{
    const QSignalBlocker b1(Edit1), b2(Edit2);
    Edit1->clear();
    Edit2->clear();
    for (db::DataSet* q : std::initializer_list<db::DataSet*>{&MSCenter, &MSTafzil})
        if (q->Active()) {
            q->SetFiltered(false);
            q->OnFilterRecord = nullptr;
        }
}

void TFSearchFreeTafzil::Confirm()
{
    if (Page1->currentWidget() == Tb_Center) {
        if (!MSCenter.Active() || MSCenter.IsEmpty()) {
            ShowMsg(QStringLiteral("هيچ داده اي براي انتخاب وجود ندارد."));
            return;
        }
        // The code and name are read before clearBoxes, because lifting the filter may change
        // which row is current.
        const QString code = MSCenter.FieldByName(u"ExC_Code").AsString();
        Label2->setText(MSCenter.FieldByName(u"ExC_Name").AsString());
        clearBoxes();
        // The procedure is closed before the new centre is bound, then opened again. The page
        // turns only when this succeeds; after an error the user stays on the centre page and can
        // choose again.
        if (!TryDatabase(objectName(), {}, [&] {
                MSTafzil.Close();
                BindParams(MSTafzil, {{"Centre", code}});
                MSTafzil.Open();
            }))
            return;
        Page1->setCurrentWidget(Tb_Tafzil);
        G_Tafzil->setFocus();
        return;
    }
    if (!MSTafzil.Active() || MSTafzil.IsEmpty()) {
        ShowMsg(QStringLiteral("هيچ تفصيل يگانه اي براي انتخاب وجود ندارد."));
        return;
    }
    // MSTafzil stays open on the chosen row, which is what Choice reads after the dialog closes.
    accept();
}

// The test is needed because the F2 shortcut is active on both pages, even while the button is
// disabled; without it F2 on the centre page would wipe the search text.
void TFSearchFreeTafzil::BackToCenters()
{
    if (Page1->currentWidget() != Tb_Tafzil)
        return;
    clearBoxes();
    Page1->setCurrentWidget(Tb_Center);
    G_Center->setFocus();
}

// Needs MSTafzil open on a row and does not check for it; an accepted dialog guarantees this,
// since Confirm refuses a closed or empty list.
TFreeTafzilChoice TFSearchFreeTafzil::Choice() const
{
    auto f = [this](const char16_t* name) { return MSTafzil.FieldByName(name).AsString(); };
    return {f(u"Acc_Code"), f(u"Acc_Name"), f(u"ExC_Code"), f(u"FT_Code"), f(u"FT_Name")};
}

// Turns a double click on the centre's title into a step back, and Enter in either grid into
// Confirm. Returning true consumes the event, so the grid does not handle the same key as well.
bool TFSearchFreeTafzil::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label2 && e->type() == QEvent::MouseButtonDblClick) {
        BackToCenters();
        return true;
    }
    if ((o == G_Center || o == G_Tafzil) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The dialog lives on the stack and is destroyed on return, so the choice is handed out as a
// value. Any result other than Accepted gives nullopt.
std::optional<TFreeTafzilChoice> ChooseFreeTafzil(QWidget* owner)
{
    TFSearchFreeTafzil f(owner);
    f.Page1->setCurrentWidget(f.Tb_Center);
    ui::CentreOnMainWindow(f);
    if (ui::ExecModal(f) != QDialog::Accepted)
        return std::nullopt;
    return f.Choice();
}
