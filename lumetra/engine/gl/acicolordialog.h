// The colour-number picker: a dialog with the standard colours, the greys, the logical colours and
// the full palette of colour numbers 10 to 249 painted from the colour table, and a small
// non-visual owner that reads and writes its selection and reports changes.
#pragma once

#include "lumetra/engine/colors.h"
#include "lumetra/engine/gl/colorvalue.h"

#include <QDialog>
#include <QFrame>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QLineEdit;
class QPushButton;

namespace lumetra {

// The 24 x 10 cells of colour numbers 10 to 249, painted from a colour table; a press on a cell
// reports its number. Coordinates are those of the group the palette fills.
class TqzvglACIPalette : public QWidget {
    Q_OBJECT
public:
    TqzvglACIPalette(const TqzvglColorsList *colors, QWidget *parent);

    // The 15 x 15 cell of a colour number 10..249; empty for any other number.
    static QRect CellRect(int aci);
    // The colour number of the cell under pos, 0 when none is.
    static int TagAt(QPoint pos);

signals:
    void CellPressed(int aci);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const TqzvglColorsList *F_Colors;
};

// A lowered panel holding one swatch of a fixed colour, tagged with its colour number.
class TqzvglSwatchPanel : public QFrame {
    Q_OBJECT
public:
    TqzvglSwatchPanel(int tag, QColor color, QWidget *parent);
    int Tag() const { return F_Tag; }
    QColor Color() const { return F_Color; }
    void SetColor(QColor color);

signals:
    void Pressed(int tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int F_Tag;
    QColor F_Color;
};

class TqzvglDialog_ACIColor : public QDialog {
    Q_OBJECT
public:
    explicit TqzvglDialog_ACIColor(QWidget *parent = nullptr);

    int SelectedColor() const { return F_SelectedColor; }
    void SetSelectedColor(int aci);
    bool AllowLogical() const { return F_AllowLogical; }
    void SetAllowLogical(bool allow);

    // Called on every change of the selection the user makes.
    std::function<void()> OnNotifyChange;

    // Enables the logical buttons by the allow-logical flag, repaints the palette from the table
    // and updates the display.
    void RefreshSwatches();
    // Applies the logical-colour rule and shows the selection in the edit and the preview.
    void UpdateDisplay();

    TqzvglACIPalette *Palette() const { return F_Palette; }
    // The standard (1..9) or grey (250..255) swatch panel of a tag; nullptr for any other.
    TqzvglSwatchPanel *Swatch(int tag) const;
    TqzvglSwatchPanel *Panel3() const { return F_Panel3; }
    QLineEdit *Edit1() const { return F_Edit1; }
    QPushButton *Button3() const { return F_Button3; }
    QPushButton *Button4() const { return F_Button4; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SelectFromControl(int tag);
    void SwatchPressed(int tag);
    void NotifyChange();

    TqzvglColorsList F_Colors;
    int F_SelectedColor = 256;
    bool F_AllowLogical = true;
    TqzvglACIPalette *F_Palette = nullptr;
    std::map<int, TqzvglSwatchPanel *> F_Swatches;
    TqzvglSwatchPanel *F_Panel3 = nullptr;
    QLineEdit *F_Edit1 = nullptr;
    QPushButton *F_Button3 = nullptr;
    QPushButton *F_Button4 = nullptr;
};

// Owns one colour dialog (shown with Dialog()->exec()) and passes its selection on.
class TqzvglACIColorDialog {
public:
    // The dialog is a child of Owner, the window that shows it: the window manager keeps it
    // above that window, and it opens centred on it.
    explicit TqzvglACIColorDialog(QWidget *owner = nullptr);
    ~TqzvglACIColorDialog();
    TqzvglACIColorDialog(const TqzvglACIColorDialog &) = delete;
    TqzvglACIColorDialog &operator=(const TqzvglACIColorDialog &) = delete;

    int SelectedColor() const;
    void SetSelectedColor(int aci);
    bool AllowLogical() const;
    void SetAllowLogical(bool allow);

    // Fired with the selected colour whenever the dialog reports a change.
    std::function<void(TqzvglACIColorDialog *sender, int aci)> OnColorChange;

    TqzvglDialog_ACIColor *Dialog() const { return F_Dialog.get(); }

private:
    std::unique_ptr<TqzvglDialog_ACIColor> F_Dialog;
};

} // namespace lumetra
