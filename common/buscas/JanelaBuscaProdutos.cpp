#include "common/buscas/JanelaBuscaProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Buscas {

JanelaBuscaProdutos::JanelaBuscaProdutos(const Modo& modo, QWidget* pai) : QDialog(pai) {
  setObjectName(QString::fromLatin1(modo.nome));
  setWindowTitle(QString::fromUtf8(modo.titulo));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The design's size; wider only as a column that follows its texts needs.
  setFixedHeight(Pixels(modo.altura));
  setMinimumWidth(Pixels(modo.largura));
  resize(Pixels(modo.largura), Pixels(modo.altura));

  geral_ = new QVBoxLayout(this);
  geral_->addWidget(new QLabel(QStringLiteral("Arraste qualquer coluna até aqui para criar um agrupamento"), this));
  grdProdutos = new widgets::ListGrid(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setAlternatingRowColors(true);
  grdProdutos->setShowGrid(modo.linhas);
  grdProdutos->setMantemColunas(true);
  // A price table's name over its prices on lines of a price's width or so.
  grdProdutos->setTitulosEmLinhas(24);
  if (modo.colunaEstica >= 0) grdProdutos->setColunasAoConteudo(modo.colunaEstica);
  geral_->addWidget(grdProdutos, 1);
}

void JanelaBuscaProdutos::criaFiltros(QWidget* pai, int minimo) {
  auto caixa = [pai](const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  auto lista = [pai, minimo](const char* nome, const QString& dica) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    c->setMinimumContentsLength(minimo);
    return c;
  };
  tdbDescr = caixa("tdbDescr");
  tdbDepto = caixa("tdbDepto");
  cmbDeptos = lista("cmbDeptos", QStringLiteral("Departamento"));
  tdbClasse = caixa("tdbClasse");
  cmbClasse = lista("cmbClasse", QStringLiteral("Classe"));
  tdbSubc = caixa("tdbSubc");
  cmbSubc = lista("cmbSubc", QStringLiteral("SubClasse"));
  tdbColecao = caixa("tdbColecao");
  cmbColecao = lista("cmbColecao", QStringLiteral("Coleção"));
  for (QComboBox* c : {cmbDeptos, cmbClasse, cmbSubc, cmbColecao}) c->installEventFilter(this);
}

void JanelaBuscaProdutos::poeFiltros(QGridLayout* grade, int linha, int colunaDescricao, int largura) {
  QWidget* pai = tdbDescr->parentWidget();
  grade->addWidget(new QLabel(QStringLiteral("Descrição"), pai), linha, colunaDescricao - 1);
  grade->addWidget(tdbDescr, linha, colunaDescricao, 1, largura);
  PoeParesClassificacao(grade, pai, linha + 1, tdbDepto, cmbDeptos, tdbClasse, cmbClasse, tdbSubc, cmbSubc, tdbColecao,
                        cmbColecao);
}

void JanelaBuscaProdutos::abre(bool soHabilitadas, QComboBox* principio,
                               const std::function<bool(const QList<TabelaPreco>&)>& pesquisa) {
  QList<ListaClassificacao> listas{
      {"Preenchendo departamentos...", "departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", cmbDeptos, tdbDepto}};
  if (principio)
    listas.append({"Preenchendo princípio ativo...", "principio_ativo", "pri_codigo", "pri_descricao", "pri_desabilitado",
                   principio, nullptr});
  listas.append({
      {"Preenchendo classes...", "classes", "clas_codigo", "clas_descr", "clas_desabilitado", cmbClasse, tdbClasse},
      {"Preenchendo subclasses...", "subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", cmbSubc, tdbSubc},
      {"Preenchendo coleção...", "colecao", "col_codigo", "col_descr", "cole_desabilitado", cmbColecao, tdbColecao},
  });
  const db::Connection::Leitura tabelas = LeituraTabelasPreco(intEmpresa, soHabilitadas);
  strSql = tabelas.first;
  QVector<QVector<QVariantList>> lidas;
  if (!FuncoesDiv::abreLeituras(cnnBanco, {tabelas, LeituraListas(listas)}, lidas)) return;
  if (pesquisa(TabelasPreco(lidas[0]))) PreencheListas(listas, lidas[1]);
}

FiltroProdutos JanelaBuscaProdutos::filtroDasCaixas(FiltroProdutos f) const {
  f.descricao = tdbDescr->text();
  f.departamento = CodigoFiltro(tdbDepto);
  f.classe = CodigoFiltro(tdbClasse);
  f.subclasse = CodigoFiltro(tdbSubc);
  f.colecao = CodigoFiltro(tdbColecao);
  return f;
}

bool JanelaBuscaProdutos::enterNasListas(QObject* o, QEvent* e, QWidget* depois) const {
  if (!cmbDeptos || e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  QWidget* proximo = o == cmbDeptos    ? static_cast<QWidget*>(tdbClasse)
                     : o == cmbClasse  ? static_cast<QWidget*>(tdbSubc)
                     : o == cmbSubc    ? static_cast<QWidget*>(tdbColecao)
                     : o == cmbColecao ? depois
                                       : nullptr;
  if (!proximo) return false;
  proximo->setFocus();
  return true;
}

bool JanelaBuscaProdutos::devolve(QWidget* chamador, const QString& campoCodigo, const QString& campoDescricao,
                                 const QString& colunaCodigo, const QString& colunaDescricao, const QStringList& metodos) {
  if (!temLinha()) return false;
  if (chamador && RetornoFormAtivo::Controle(chamador, campoCodigo) && RetornoFormAtivo::Controle(chamador, campoDescricao)) {
    RetornoFormAtivo::Escreve(chamador, campoCodigo, FuncoesDiv::NuloTexto(rs_->value(colunaCodigo)));
    RetornoFormAtivo::Escreve(chamador, campoDescricao, FuncoesDiv::NuloTexto(rs_->value(colunaDescricao)));
    for (const QString& m : metodos)
      if (RetornoFormAtivo::Chama(chamador, m)) break;
  }
  return true;
}

}  // namespace Buscas
