#pragma once
// TFUserActivity: the users' activity log (UsersActivity with the user's name), filtered
// by the user's name as typed, by date, reference number and description (F6, cleared with
// F5), and purged by a date range (F3) for every user.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QPair>
#include <QStringList>

class QWidget;

class TFUserActivity : public TQxForm {
    Q_OBJECT
public:
    explicit TFUserActivity(QWidget* owner = nullptr);

    db::Query MsActivity;
    grid::GridView* Grid;
    QLineEdit* E_Name;
    QLineEdit* E_Date;
    QLineEdit* E_Number;
    QLineEdit* E_Desc;
    QPushButton *B_Filter, *B_ClearFilter, *B_Purge, *B_Back;
    QWidget* P_Purge;
    QLineEdit* E_FromDate;
    QLineEdit* E_ToDate;
    QPushButton *B_PurgeRun, *B_PurgeCancel;

    void ApplyNameFilter();
    void ApplyFilter();     // F6
    void ClearFilter();     // F5
    void ShowPurge();       // F3
    void RunPurge();
    bool CheckPurgeDates();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refuseDate(QLineEdit* box);
    // The condition is made of the program's own fragments; the values go as parameters.
    void openList(const QStringList& parts, const QList<QPair<QString, QString>>& values);
};
