#pragma once
// The price formula editor TF_GuyGroup_NE ("ايجاد گروه اشخاص و شركت ها"): the name and
// description of a price group, the scope of a formula (all goods, one goods item, a goods
// group or section), the formula itself built from buttons only (the formula box is read
// only, so that a formula holds nothing but the elements of parties/UPriceFormula.h) with
// its display text in words, and the rounding after the calculation. It checks the formula
// when the user confirms and gives it back in the stored form (one more pair of
// parentheses); it writes nothing to the database. The price-group window (UGuyGroup.h)
// presets it for its four uses through Preset and reads it through Entry:
//
//   TF_GuyGroup_NE dlg(this);
//   dlg.Preset(entry, TGuyGroupEditorUse::EditRow);
//   if (ui::ExecModal(dlg) == QDialog::Accepted) store(dlg.Entry());

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QString>
#include <QStringList>

class TPickPanel;

enum class TGuyGroupScope { All, Kala, GroupItem };

// What the editor holds: the window's preset and the confirmed result.
struct TGuyGroupEntry {
    QString name, desc;
    TGuyGroupScope scope = TGuyGroupScope::All;
    QString kalaCode, kalaName;      // one goods item
    QString groupCode, sectionCode;  // a goods group, and its section (empty: the whole group)
    QString formula;                 // as the formula box holds it: after OK the stored form
    QString display;                 // the display text of the formula without its outer pair
    bool round = false;
    bool roundUp = true;
    int digits = 1;
};

// The four uses: a new group, a group's change (its scope and formula locked, or the whole
// formula area off for a group without a formula for all goods), a new formula row (name
// and description locked, all goods off) and a row's change.
enum class TGuyGroupEditorUse { NewGroup, EditGroup, NewRow, EditRow };

class TF_GuyGroup_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TF_GuyGroup_NE(QWidget* owner = nullptr);

    db::Query MSGroup;   // GI_Code, GI_Name: the goods groups (GI_Lvl 1)
    db::Query MSItem;    // the sections of the chosen group (GI_Lvl 2)
    db::StoredProc MSKala;    // the active goods the user may see: K_Code, KCode, KName, K_Name1

    QLineEdit* EG_Name;
    QLineEdit* E_Desc;
    QWidget* Panel4;     // the scope and the formula, which the caller may disable
    QRadioButton* RZ_All;
    QRadioButton* Rz_Kala;
    QRadioButton* Rz_GI;
    QLineEdit* Cx_KCode;
    QLineEdit* BE_Kala;
    QToolButton* B_KalaPick;
    QString SelectedKCode;
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;
    QPushButton* B_Tokens[7];
    QPushButton* B_Plus;
    QPushButton* B_Minus;
    QPushButton* B_Times;
    QPushButton* B_Divide;
    QPushButton* B_Percent;
    QPushButton* B_PercentHelp;
    QPushButton* B_Enclose;
    QPushButton* B_DeleteSelection;
    QPushButton* B_DeleteFormula;
    QLineEdit* E_Number;
    QPushButton* B_InsertNumber;
    QSpinBox* E_RoundDigits;
    QRadioButton* Rb_Positive;
    QRadioButton* Rb_Negative;
    QPushButton* B_InsertRound;
    QPushButton* B_RoundHelp;
    QLineEdit* E_Formul;
    QLineEdit* E_PFormul;
    QString formula;     // the display text of the formula box
    QCheckBox* chkbRnd;
    QSpinBox* EdtRndValue;
    QRadioButton* rbRndToUp;
    QRadioButton* rbRndToDown;
    TPickPanel* P_Kala;  // "انتخاب کالا"
    QLineEdit* E_KalaName;
    QLineEdit* E_KalaCode;
    QFrame* P_PercentHelp;
    QFrame* P_RoundHelp;

    void Preset(const TGuyGroupEntry& e, TGuyGroupEditorUse use);
    TGuyGroupEntry Entry() const;
    TGuyGroupScope Scope() const;

    // The use the window opens the editor for (before Edit). Load and Store take and give
    // the group's row (GG_Name, GG_Desc, GG_Formula, GG_PFurmula, Rnd...: a new group, a
    // group's change) or a formula row's (a new row from its group's row: GGD_Id,
    // GGD_DecisionBase, GGD_K_*, GG_FOrmula, GG_PFUrmula; a row's change: its GGD_* columns).
    TGuyGroupEditorUse Use = TGuyGroupEditorUse::NewGroup;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    // A new formula row of what the editor holds, as AssignFurmulaToGuyGroup takes it (its
    // GGD_Id is the group's, set by the caller).
    void StoreNewRow(TRecord& r) const;

    // The display text of the formula into `formula`; false (and `formula` unchanged) when
    // a "{" starts none of the seven tokens.
    bool TranslateFormula(const QString& text);
    bool CheckFormula() const;
    void SetRoundingEnabled(bool on);

    // The buttons.
    void InsertToken(int index);
    void InsertOperator(QChar op);
    void InsertNumber();
    void InsertRound();
    void EncloseSelection();
    void DeleteSelection();
    void DeleteFormula();
    void ShowKalaPanel();
    void ChooseKala();
    void ShowHelp(QFrame* panel);

    bool Validate() override;

protected:
    // The first showing: the goods and groups read, the scope's group and section chosen.
    void FormShow() override;
    // Every showing: the name box's focus, the panels centred.
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setFormula(const QString& text);
    void scopeChanged();
    void groupChosen();
    void openSections();
    void centrePanels();
    QFrame* helpPanel(const QStringList& lines, const char* name);
    bool formulaArea_ = true;
    QString pendingGroup_, pendingSection_;   // a preset scope's codes, chosen once the lists are read
};
