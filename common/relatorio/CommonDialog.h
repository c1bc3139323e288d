#pragma once
// The common dialog of a window: its settings (folder, filter, default extension, flags,
// file name, colour) stay from one use to the next, as the dialog control keeps them.
// The file and folder dialogs go through relatorio::EscolheArquivo, the colour dialog (a
// QColorDialog named as this dialog) through relatorio::ExibeModal.

#include <QString>

class QColor;

namespace relatorio {

class CommonDialog {
 public:
  static constexpr int cdlOFNOverwritePrompt = 2;

  CommonDialog() = default;
  // The name of the colour dialog's window (its objectName), e.g. "cdConfig_impres".
  explicit CommonDialog(const QString& nome) : nome_(nome) {}

  QString DialogTitle;
  QString InitDir;
  QString Filter;      // "Descrição|*.ext"
  QString DefaultExt;  // appended to a name typed without extension
  int Flags = 0;
  QString FileName;    // proposed before, chosen after; empty after a cancel

  // The file name without its folder, of the last file chosen.
  QString FileTitle() const;

  // The colour as the runtime keeps it: red + 256 * green + 65536 * blue.
  int Color = 0;

  // Show the dialog; false (and FileName empty) when the user cancelled.
  bool ShowSave();
  bool ShowOpen();
  // A folder picker starting at InitDir; the folder chosen goes into FileName.
  bool ShowFolder();
  // The colour dialog, proposing Color; false when cancelled, and Color keeps its value.
  bool ShowColor();

  // Colour number <-> colour (the number's top byte is ignored).
  static int NumeroCor(const QColor& cor);
  static QColor CorNumero(int numero);

 private:
  bool show(bool salvar);
  QString nome_;
};

}  // namespace relatorio
