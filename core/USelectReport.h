#pragma once
// The template chooser "انتخاب گزارش": every print command offers through it the user's
// variants of the base report it prints (the catalogue items derived from the base
// item). Init shows it only when the base report has variants; choosing a row leaves
// its file name in ReportName and may send the next print to another printer
// (TFDM1::PrinterName).

#include "platform/db/Query.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
namespace grid {
class GridView;
}

class TFSelectReport : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectReport(QWidget* owner = nullptr);
    ~TFSelectReport() override;

    int MasterRepId = 0;     // RepID of the base item
    QString ReportName;      // the chosen template's file name, without ".fr3"
    db::Query MSReport;      // the base item and its variants

    grid::GridView* Grid = nullptr;
    QLabel* L_Printer = nullptr;
    QComboBox* E_Printer = nullptr;
    QPushButton* B_Select = nullptr;
    QPushButton* B_Cancel = nullptr;

    // Decides whether to show the chooser for a base report name, and shows it modally
    // when the base has variants; the answer is in ReportName and result().
    void Init(const QString& RepName);

public slots:
    void B_SelectClick();
    void B_CancelClick();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// A report of the report folder chosen in the open-file dialog ("Report(*.fr3)"): its file
// name without the folder, empty when none was chosen.
QString PickReportFileName(QWidget* parent);
