// The properties window: it edits a part's properties (decimal places, LRA column names and
// autosize, the split angle) and the general panel's font.
#pragma once

#include "pivora/part/partproperties.h"

#include <QDialog>
#include <QFont>
#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace pivora {

// Font, its size kept within the sizes the settings file reads back (a font dialog offers up to
// 512 points).
QFont WithReadableSize(QFont font);

class TForm_Properties final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Properties(QWidget *parent = nullptr);

    // The split angle the edit holds (1..179 degrees).
    long double GetAngleToSplit() const;

    // Which widget's font "Set Font for Edit Controls" changes.
    void SetGeneralPanel(QWidget *panel) { F_GeneralPanel = panel; }

    int AngleDecimals() const;
    void SetAngleDecimals(int value);
    int MMDecimals() const;
    void SetMMDecimals(int value);
    int InchDecimals() const;
    void SetInchDecimals(int value);
    bool CellAutosize() const;
    void SetCellAutosize(bool value);
    // The four names shown as LRA column titles (index 0..3: length, rotation, bend, radius).
    QString ColumnName(int index) const;
    void SetColumnName(int index, const QString &name);
    void SetAngleToSplit(long double value);

    // The edits show Properties; Properties() is what they hold.
    void ShowProperties(const TPartProperties &properties);
    TPartProperties Properties() const;

    void ShowGeneralFontName();
    QString GeneralFontText() const;
    void ResetSplitToDefault();

    QSpinBox *SpinEdit_Angle = nullptr;
    QSpinBox *SpinEdit_DistanceMM = nullptr;
    QSpinBox *SpinEdit_DistanceINCH = nullptr;
    QCheckBox *sCheckBox_LRAcellAutosize = nullptr;
    QTableWidget *AdvStringGrid_ColumnNames = nullptr;
    QDoubleSpinBox *RealEdit_SplitAtAngle = nullptr;
    QLabel *sLabel_GeneralSetupFont = nullptr;
    QTabWidget *PageControl = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetGeneralFontClick();

    QWidget *F_GeneralPanel = nullptr;
};

} // namespace pivora
