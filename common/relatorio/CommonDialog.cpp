#include "common/relatorio/CommonDialog.h"

#include "common/relatorio/Modal.h"

#include <QFileInfo>

namespace relatorio {

QString CommonDialog::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool CommonDialog::ShowSave() { return show(true); }
bool CommonDialog::ShowOpen() { return show(false); }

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
