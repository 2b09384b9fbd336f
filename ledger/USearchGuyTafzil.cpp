/*
 * Lets the user pick a party and then one of the accounts linked to it, on two pages of one
 * dialog. Confirm moves from the parties to the accounts by running PartyDetailAccounts for the
 * chosen Guy_Code, and on the second page closes with mrOk, after which AccCode and AccName read
 * the current row. One filter callback serves both procedures: it reads the shared patterns and
 * asks the visible page for its field names, so patterns, page and filter state have to change in
 * the right order. Keys pressed in the boxes and grids pass through eventFilter first.
 */
#include "ledger/USearchGuyTafzil.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSearchGuyTafzil");

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

TFSearchGuyTafzil::TFSearchGuyTafzil(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSearchGuyTafzil"));
    setWindowTitle(QStringLiteral("انتخاب تفضيل يگانه از اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    // Without a data module both procedures get a null connection, so building the dialog does not
    // dereference FDM1.
    for (db::StoredProc* q : {&MsGuys, &MsTafzil})
        q->SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsGuys.SetStoredProcName(QStringLiteral("VisibleParties"));
    MsTafzil.SetStoredProcName(QStringLiteral("PartyDetailAccounts"));
    // Set once for both procedures. The callback looks up the patterns and field names each time
    // it runs, so applyFilter only has to change the patterns and switch filtering. The field
    // names follow the visible page, not the dataset passed in: a filter with text must run only
    // on the dataset of the page shown. Empty patterns skip the field lookup altogether.
    for (db::StoredProc* q : {&MsGuys, &MsTafzil})
        q->OnFilterRecord = [this](db::DataSet& ds) {
            return (namePattern_.isEmpty() || MatchesSearchPattern(ds.FieldByName(nameField()).AsString(), namePattern_))
                   && (codePattern_.isEmpty() || MatchesSearchPattern(ds.FieldByName(codeField()).AsString(), codePattern_));
        };

    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Code = ui::Named(new QLineEdit(this), "E_Code");
    // Codes read from left to right although the dialog itself is laid out from right to left.
    E_Code->setLayoutDirection(Qt::LeftToRight);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("جستجو در نام :"), this));
    boxes->addWidget(E_Name, 2);
    boxes->addWidget(new QLabel(QStringLiteral("جستجو در کد :"), this));
    boxes->addWidget(E_Code, 1);

    GridGuys = ui::Named(new grid::GridView(this), "GridGuys");
    GridGuys->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 90, true, true},
                          {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 300, true, true}});
    GridGuys->SetDataSet(&MsGuys);
    GridTafzil = ui::Named(new grid::GridView(this), "GridTafzil");
    GridTafzil->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                            {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                            {QStringLiteral("PName"), QStringLiteral("حساب معين"), 180, true, true}});
    GridTafzil->SetDataSet(&MsTafzil);
    for (grid::GridView* g : {GridGuys, GridTafzil}) {
        g->setSortingEnabled(false);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    L_GuyName = ui::Named(new QLabel(this), "L_GuyName");
    auto* detail = new QWidget(this);
    auto* dl = new QVBoxLayout(detail);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(L_GuyName);
    dl->addWidget(GridTafzil, 1);
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    // The order matters: index 0 is the party page and index 1 the account page, and OnDetailPage,
    // Confirm and BackToParties rely on these numbers.
    Pages->addWidget(GridGuys);
    Pages->addWidget(detail);

    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this), "B_Ok");
    B_Party = ui::Named(new QPushButton(QStringLiteral("انتخاب شخص  F2"), this), "B_Party");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Party);
    buttons->addStretch();
    buttons->addWidget(B_Back);
    for (QPushButton* b : {B_Ok, B_Party, B_Back})
        b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addLayout(boxes);
    root->addWidget(Pages, 1);
    root->addLayout(buttons);
    resize(620, 440);

    connect(B_Ok, &QPushButton::clicked, this, &TFSearchGuyTafzil::Confirm);
    connect(B_Party, &QPushButton::clicked, this, &TFSearchGuyTafzil::BackToParties);
    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(E_Name, &QLineEdit::textChanged, this, &TFSearchGuyTafzil::applyFilter);
    connect(E_Code, &QLineEdit::textChanged, this, &TFSearchGuyTafzil::applyFilter);
    connect(GridGuys, &QAbstractItemView::doubleClicked, this, &TFSearchGuyTafzil::Confirm);
    connect(GridTafzil, &QAbstractItemView::doubleClicked, this, &TFSearchGuyTafzil::Confirm);
    // The widgets watched by eventFilter; the label is among them only for its double click.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Name, E_Code, GridGuys, GridTafzil, L_GuyName})
        w->installEventFilter(this);
    ApplyDefaultGridStyle(this);
}

TFSearchGuyTafzil::~TFSearchGuyTafzil() = default;

int TFSearchGuyTafzil::ShowModal() { return ui::ExecModal(*this); }

bool TFSearchGuyTafzil::OnDetailPage() const { return Pages->currentIndex() == 1; }

db::StoredProc& TFSearchGuyTafzil::shown() { return OnDetailPage() ? MsTafzil : MsGuys; }
QString TFSearchGuyTafzil::nameField() const { return OnDetailPage() ? QStringLiteral("PName") : QStringLiteral("G_Name"); }
QString TFSearchGuyTafzil::codeField() const
{
    return OnDetailPage() ? QStringLiteral("Acc_Code") : QStringLiteral("Guy_Code");
}

// Closes and reopens the party list with the VisGuys value of the current session, so the list
// follows the user who is logged in.
void TFSearchGuyTafzil::FormShow()
{
    TryDatabase(kWho, QString(), [this] {
        MsGuys.Close();
        BindParams(MsGuys, {{"ViGuys", Session().VisGuys}});
        MsGuys.Open();
    });
    E_Name->setFocus();
}

// Turns both boxes into patterns and filters the visible list. The patterns are stored even when
// the list is closed. A box holding only blanks gives an empty pattern, which means no condition.
void TFSearchGuyTafzil::applyFilter()
{
    const auto pattern = [](const QLineEdit* box) {
        return box->text().trimmed().isEmpty() ? QString() : u'*' + MakeSearchPattern(box->text()) + u'*';
    };
    namePattern_ = pattern(E_Name);
    codePattern_ = pattern(E_Code);
    db::StoredProc& q = shown();
    if (!q.Active())
        return;
    // Switched off first, so that switching it on runs all rows against the new patterns. With
    // both boxes empty it stays off and the full list shows.
    q.SetFiltered(false);
    q.SetFiltered(!namePattern_.isEmpty() || !codePattern_.isEmpty());
}

void TFSearchGuyTafzil::Confirm()
{
    if (!OnDetailPage()) {
        if (!MsGuys.Active() || MsGuys.IsEmpty()) {
            ShowMsg(kMsgNoPartyToChoose);
            return;
        }
        // Read before the filter is lifted below, because that may change which row is current.
        const QString code = MsGuys.FieldByName(u"Guy_Code").AsString();
        L_GuyName->setText(MsGuys.FieldByName(u"G_Name").AsString());
        // Blocked so that clearing the boxes does not run applyFilter halfway through the change;
        // the patterns and the filter are reset by hand instead.
        E_Name->blockSignals(true);
        E_Code->blockSignals(true);
        E_Name->clear();
        E_Code->clear();
        E_Name->blockSignals(false);
        E_Code->blockSignals(false);
        namePattern_.clear();
        codePattern_.clear();
        // Must come before the page turns: from then on nameField and codeField give account
        // fields, which are not the ones the party list is searched by.
        MsGuys.SetFiltered(false);
        Pages->setCurrentIndex(1);
        // The page has already turned, so a failed read leaves it without rows; a further Confirm
        // then stops at the check below, and F2 leads back to the parties.
        TryDatabase(kWho, QString(), [&] {
            MsTafzil.Close();
            // Removes a filter left from an earlier visit to this page, so the new party's
            // accounts start unfiltered.
            MsTafzil.SetFiltered(false);
            BindParams(MsTafzil, {{"Guy_Code", code}});
            MsTafzil.Open();
        });
        GridTafzil->setFocus();
        return;
    }
    if (!MsTafzil.Active() || MsTafzil.IsEmpty()) {
        ShowMsg(kMsgNoDetailToChoose);
        return;
    }
    done(mrOk);
}

// The page is turned first, so that the textChanged signals from clearing the boxes make
// applyFilter work on the party list. On the party page itself this just empties the boxes and
// focuses the name.
void TFSearchGuyTafzil::BackToParties()
{
    Pages->setCurrentIndex(0);
    E_Name->clear();
    E_Code->clear();
    E_Name->setFocus();
}

// Gives the trimmed code of the current row, or an empty string when the list is closed or has no
// rows, so it can be called whatever way the dialog ended.
QString TFSearchGuyTafzil::AccCode() const
{
    auto& q = const_cast<db::StoredProc&>(MsTafzil);
    return q.Active() && !q.IsEmpty() ? q.FieldByName(u"Acc_Code").AsString().trimmed() : QString();
}

QString TFSearchGuyTafzil::AccName() const
{
    auto& q = const_cast<db::StoredProc&>(MsTafzil);
    return q.Active() && !q.IsEmpty() ? q.FieldByName(u"Acc_Name").AsString().trimmed() : QString();
}

// Catches Escape when the focus is outside the widgets watched by eventFilter, for example on a
// button.
void TFSearchGuyTafzil::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Order of the tests: the keys valid everywhere (Ctrl+S, F2, Escape) come first, then Enter in the
// grids, then the keys of the two boxes. What is not handled goes on to its widget.
bool TFSearchGuyTafzil::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == L_GuyName) {
        BackToParties();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
        Confirm();
        return true;
    }
    if (k->key() == Qt::Key_F2) {
        BackToParties();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    // The grid of the visible page, where the search boxes send the focus.
    grid::GridView* g = OnDetailPage() ? GridTafzil : GridGuys;
    if (o == GridGuys || o == GridTafzil) {
        if (isEnter(k)) {
            Confirm();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box)
        return QDialog::eventFilter(o, e);
    // Enter in either box goes straight to the list, while Down steps from the name to the code
    // and from there to the list.
    if (isEnter(k) || (box == E_Code && k->key() == Qt::Key_Down)) {
        g->setFocus();
        return true;
    }
    if (box == E_Name && k->key() == Qt::Key_Down) {
        E_Code->setFocus();
        return true;
    }
    // Delete empties the whole box instead of removing one character; the resulting textChanged
    // also updates the filter.
    if (k->key() == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
