#include "printing/SubRelatorioOrdemServico.h"

#include "common/Sessao.h"
#include "platform/report/Section.h"

SubRelatorioOrdemServico::SubRelatorioOrdemServico(const QString& titulo, const QString& nome) {
  setCaption(titulo);
  setDocumentName(nome);
  setPrintWidth(report::cm(19.21));
  PageHeader().setHeight(0);
  PageFooter().setHeight(0);
  const report::Group principal = addGroup("grphdrPrincipal", "grpftrPrincipal");
  grphdrPrincipal = principal.header;
  grpftrPrincipal = principal.footer;
  grphdrPrincipal->setHeight(0);
  const report::Group executor = addGroup("grphdrExecutor", "grpftrExecutor", "col_codigo");
  grphdrExecutor = executor.header;
  grpftrExecutor = executor.footer;
}

void SubRelatorioOrdemServico::DefineFonte(const QString& source, const QVariantList& parametros) {
  setSql(source, parametros, &cnnBanco);
}
