#include "common/relatorio/Modal.h"

#include "platform/ui/Modals.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace relatorio {

namespace {

ExecutorModal& executor() {
  static ExecutorModal e;
  return e;
}

EscolhaArquivo& escolha() {
  static EscolhaArquivo e;
  return e;
}

// "Relatório (*.rdf)|*.rdf" -> "Relatório (*.rdf)"; a label without its pattern gets it.
QString filtroQt(const QString& filtro) {
  const QStringList partes = filtro.split(u'|');
  QStringList saida;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    const QString rotulo = partes[i].trimmed(), padrao = partes[i + 1].trimmed();
    saida << (rotulo.contains(u'(') ? rotulo : rotulo + " (" + padrao + ")");
  }
  return saida.join(QStringLiteral(";;"));
}

QString dialogoPadrao(const PedidoArquivo& p) {
  QFileDialog::Options opcoes;
  if (!p.confirmaSobrescrita) opcoes |= QFileDialog::DontConfirmOverwrite;
  const QString inicio = p.nome.isEmpty() ? p.pasta : QDir(p.pasta).filePath(p.nome);
  QWidget* pai = QApplication::activeWindow();
  if (p.soPasta) return QFileDialog::getExistingDirectory(pai, p.titulo, p.pasta);
  return p.salvar ? QFileDialog::getSaveFileName(pai, p.titulo, inicio, filtroQt(p.filtro), nullptr, opcoes)
                  : QFileDialog::getOpenFileName(pai, p.titulo, inicio, filtroQt(p.filtro), nullptr, opcoes);
}

}  // namespace

int ExibeModal(QDialog& janela) {
  if (executor()) return executor()(janela);
  return ui::modals().exec(janela);
}

ExecutorModal setExecutorModal(ExecutorModal e) {
  ExecutorModal antigo = std::move(executor());
  executor() = std::move(e);
  return antigo;
}

QString EscolheArquivo(const PedidoArquivo& pedido) {
  if (escolha()) return escolha()(pedido);
  return dialogoPadrao(pedido);
}

EscolhaArquivo setEscolhaArquivo(EscolhaArquivo e) {
  EscolhaArquivo antigo = std::move(escolha());
  escolha() = std::move(e);
  return antigo;
}

}  // namespace relatorio
