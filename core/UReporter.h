#pragma once
// The personal reports manager "ايجاد گزارشات شخصي": the company's report catalogue as a
// tree of groups and templates, where users create, edit, run and delete their own
// templates (in the designer) and their own groups. Opened modally by the main window's
// action DesignReport.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"

#include <QDialog>

class QLineEdit;
class QMenu;
class QPushButton;
class QLabel;
namespace grid {
class TreeGridView;
}

class TFReporter : public QDialog {
    Q_OBJECT
public:
    explicit TFReporter(QWidget* owner = nullptr);
    ~TFReporter() override;

    int HelpContext = 211015;
    db::StoredProc SP_Tree;     // _TreeListOfReport;1 of the active company

    grid::TreeGridView* Tree = nullptr;
    QLineEdit* E_Size = nullptr;
    QLineEdit* E_Desc = nullptr;
    QWidget* HeaderBar = nullptr;
    QPushButton* H_NewGroup = nullptr;
    QPushButton* H_RenameGroup = nullptr;
    QPushButton* H_DeleteGroup = nullptr;
    QPushButton* B_New = nullptr;
    QPushButton* B_Edit = nullptr;
    QPushButton* B_Delete = nullptr;
    QPushButton* B_Run = nullptr;
    QPushButton* B_Close = nullptr;
    QMenu* PopupMenu = nullptr;

    void OpenReportTree();
    // The current row: a group row (Parent_Id 0) or a template row.
    bool OnGroupRow() const;
    bool OnItemRow() const;
    // The number of the company's user groups (top level, not the system group).
    int UserGroupCount();
    // Puts the tree on the row of a group (isGroup) or a template by its id.
    bool LocateRow(int id, bool isGroup);

public slots:
    void B_NewClick();
    void B_EditClick();
    void B_DeleteClick();
    void B_RunClick();
    void B_CloseClick();
    void NewGroupClick();
    void RenameGroupClick();
    void DeleteGroupClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void currentRowChanged();
    bool groupCommand();   // FolderId and IsSystemGroup of the current group row
    bool GroupHasReports();
    QString currentName() const;
    int FolderId = 0;
    bool IsSystemGroup = false;
    bool shown_ = false;
};
