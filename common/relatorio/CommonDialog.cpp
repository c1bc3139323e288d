#include "common/relatorio/CommonDialog.h"

#include "common/relatorio/Modal.h"

#include <QColor>
#include <QColorDialog>
#include <QFileInfo>

namespace relatorio {

QString CommonDialog::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool CommonDialog::ShowSave() { return show(true); }
bool CommonDialog::ShowOpen() { return show(false); }

bool CommonDialog::ShowFolder() {
  PedidoArquivo p;
  p.salvar = false;
  p.soPasta = true;
  p.titulo = DialogTitle;
  p.pasta = InitDir;
  const QString escolhida = EscolheArquivo(p);
  if (escolhida.isEmpty()) {
    FileName.clear();
    return false;
  }
  FileName = escolhida;
  return true;
}

bool CommonDialog::ShowColor() {
  QColorDialog dialogo(CorNumero(Color));
  dialogo.setObjectName(nome_.isEmpty() ? QStringLiteral("CommonDialog") : nome_);
  if (!DialogTitle.isEmpty()) dialogo.setWindowTitle(DialogTitle);
  if (ExibeModal(dialogo) != QDialog::Accepted) return false;
  const QColor escolhida = dialogo.selectedColor().isValid() ? dialogo.selectedColor() : dialogo.currentColor();
  Color = NumeroCor(escolhida);
  return true;
}

int CommonDialog::NumeroCor(const QColor& cor) { return cor.red() + 256 * cor.green() + 65536 * cor.blue(); }

QColor CommonDialog::CorNumero(int numero) {
  return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF);
}

bool CommonDialog::show(bool salvar) {
  PedidoArquivo p;
  p.salvar = salvar;
  p.titulo = DialogTitle;
  p.pasta = InitDir;
  p.filtro = Filter;
  p.extensaoPadrao = DefaultExt;
  p.confirmaSobrescrita = (Flags & cdlOFNOverwritePrompt) != 0;
  p.nome = FileName;
  QString escolhido = EscolheArquivo(p);
  if (escolhido.isEmpty()) {
    FileName.clear();
    return false;
  }
  if (!DefaultExt.isEmpty() && QFileInfo(escolhido).suffix().isEmpty()) {
    const QString ext = DefaultExt.startsWith(u'.') ? DefaultExt : u'.' + DefaultExt;
    escolhido += ext;
  }
  FileName = escolhido;
  return true;
}

}  // namespace relatorio
