#pragma once
// TFView_DirectInsanad: the treasury's automatic postings (dbo.DirectInSanad) of one kind
// and a date range: expenses, incomes and the five kinds of transfer. Each kind has its
// toolbar button (Ctrl+1 … Ctrl+7), its title, its rights (view, edit, delete: the
// AccessToAmaliat members FA_View, FA_Edit, FA_Del of its entry) and its report group.
// Del deletes the selected posting through Del_DirectSanad;1 (its articles go through
// the posting layer), Ctrl+P prints it again, F4 opens the treasury's edit dialog
// (TFDirectSabteInSanad_NE, through the form registry; the button stays off while that
// dialog is not registered), the print button's drop-down exports the list. FilterSabt
// shows the list a posting belongs to with that posting selected (the voucher window's
// drill-down). An MDI child, one at a time.

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/db/Query.h"
#include "core/UScreenOpener.h"
#include "platform/widgets/Forward.h"

#include <QList>
#include <vector>

// The viewer's kinds, in the toolbar's order.
enum class KindOfFormDirectSabtInSanad { Fs_Hazineh, Fs_Daramad, Fs_VarizS2B, Fs_VarizB2B, Fs_VarizB2S, Fs_VarizS2S, FS_Hesab };

// What a kind is: its toolbar button and key, the code of its rows (D_Kind), the list's
// title, the report group, the rights entry, and how the edit dialog takes it (its
// FormKind value, its page and its preparation routine); and for the automatic operations
// and the edit dialog: the toolbar button's caption, the title over the pages, the help
// context and the text of the user's activity (its leading blanks kept).
struct TDirectKind {
    KindOfFormDirectSabtInSanad kind;
    QString button;
    int key;            // Qt::Key_1 …
    QString code;       // "TH"
    QString title;
    QString reportGroup;
    QString right;      // "FR_Direct_Hazineh"
    int dialogKind;     // the dialog's FormKind: F_Hazineh 0 … F_Hesab 6
    QString page;       // "Tb_HD"
    QString prepare;    // "CreateHazineDetail"
    QString formButton; // "ثبت هزينه Ctrl+1"
    QString formTitle;  // "ثبت هزينه"
    int help;           // 171010
    QString activity;   // "  ثبت هزينه"
};
const QList<TDirectKind>& DirectKinds();
const TDirectKind* DirectKindOfCode(const QString& code);
// The activity text of a deleted posting of that code (" ثبت هزينه" …; empty for an
// unknown code).
QString DirectDeleteActivityText(const QString& code);
// The edit dialog's class name.
inline const QString kDirectEditDialog = QStringLiteral("TFDirectSabteInSanad_NE");
// The steps that give the edit dialog one posting: its fields, its page, its preparation
// routine and its page's controls (row: a record of the viewer's list).
std::vector<TScreenStep> DirectEditSteps(const TDirectKind& kind, const TRecord& row);

class TFView_DirectInsanad : public TQxForm {
    Q_OBJECT
public:
    explicit TFView_DirectInsanad(QWidget* owner = nullptr);

    QList<QPushButton*> B_Kinds;   // in DirectKinds()'s order
    QLabel* L_Title;
    ui::SolarDateEdit* E_From;
    ui::SolarDateEdit* E_To;
    QPushButton* B_Filter;
    QPushButton* B_Delete;
    QPushButton* B_Edit;
    QToolButton* B_Print;          // "چاپ مجدد    Ctrl+P", the exports in its drop-down
    QPushButton* B_Back;
    db::Query MsList;
    grid::GridView* Grid;

    // The kind shown; null before one is chosen.
    const TDirectKind* Current() const { return current_; }
    // Loads a kind's list (its button, Ctrl+digit); false when the user may not view it.
    bool LoadKind(KindOfFormDirectSabtInSanad kind);
    // Loads the current kind again (the filter button, Enter in the to-date box).
    void Reload();
    void DeleteCurrent();
    void EditCurrent();
    void PrintCurrent();
    void Export(grid::ExportFormat format);
    // The list of the posting Ds_Id's kind, with that posting selected when it lies in
    // the range; nothing for a posting that is not there or of a kind without a list.
    Q_INVOKABLE void FilterSabt(int Ds_Id);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool loadKind(const TDirectKind& k);
    bool has(const TDirectKind& k, int member) const;
    // A column (program text) of the posting as it is now; out invalid when it is not
    // there; false after a database error, which is shown.
    bool readPosting(int id, const char* expression, QVariant& out);
    void layOutKindButtons();
    void updateCommands();

    const TDirectKind* current_ = nullptr;
};

void RegisterViewDirectInsanadScreen();
