#pragma once
// The line description dialogs of the sale screens: the caller puts the description of its
// grid's current line into tdbDescItem and shows the dialog modally; OK writes the text back
// into that line of the grid the calling window (objFormAtivo) names, and commits it. The
// close box writes nothing.

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

// The grid and column a description goes back to.
struct AlvoDescricao {
  QString grade;
  int coluna = 0;
};

class DescricaoLinha : public QDialog {
  Q_OBJECT
 public:
  QPlainTextEdit* tdbDescItem;
  QPushButton* cmdOK;

 public slots:
  void cmdOK_Click();

 protected:
  DescricaoLinha(QWidget* parent, const QString& nome, const QString& titulo);
  // The grid of the calling window that takes the text; none: nothing is written.
  virtual std::optional<AlvoDescricao> Alvo(const QWidget& chamador) const = 0;
};

namespace DescricaoLinhas {

// Writes the text into the column (counted from 0 as the grid's array counts it) of the
// grid's current line through the grid's model, as an edit of the line; false when the grid
// is missing, has no current line or refused the value.
bool EscreveNaLinha(QObject* grade, int coluna, const QString& texto);

}  // namespace DescricaoLinhas
