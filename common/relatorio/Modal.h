#pragma once
// How the report windows show their modal dialogs and file dialogs: through two functions
// that tests replace, so that a test receives the window (to read it, press its tools and
// close it) instead of a blocking exec() that nobody answers. Unreplaced, windows go
// through the shared modal-window service (ui::modals()).

#include <QString>
#include <functional>

class QDialog;

namespace relatorio {

// Shows a window modally and returns its result; by default through ui::modals().
using ExecutorModal = std::function<int(QDialog& janela)>;
int ExibeModal(QDialog& janela);
// Replaces the way windows are shown; an empty function restores the default. Returns the old one.
ExecutorModal setExecutorModal(ExecutorModal executor);

// A file dialog as the common dialog control sets it up.
struct PedidoArquivo {
  bool salvar = true;          // save dialog (else open)
  QString titulo;
  QString pasta;               // initial folder
  QString filtro;              // "Descrição|*.ext|Descrição|*.ext"
  QString extensaoPadrao;      // ".rdf", or empty
  bool confirmaSobrescrita = false;
  QString nome;                // proposed file name
  bool soPasta = false;        // a folder picker: the folder chosen, not a file
};

// The chosen path, or an empty text when the user cancelled; by default QFileDialog.
using EscolhaArquivo = std::function<QString(const PedidoArquivo& pedido)>;
QString EscolheArquivo(const PedidoArquivo& pedido);
EscolhaArquivo setEscolhaArquivo(EscolhaArquivo escolha);

}  // namespace relatorio
