#include "common/buscas/frmvenBuscaProd.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/RegraConvenio.h"
#include "common/Sessao.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/ui/App.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

QString chamadorBuscaProd() { return objFormAtivo ? objFormAtivo->objectName() : QString(); }

QComboBox* listaBuscaProd(QWidget* pai, const char* nome, const QString& dica) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setToolTip(dica);
  c->setMinimumContentsLength(18);
  return c;
}

}  // namespace

frmvenBuscaProd::frmvenBuscaProd(QWidget* pai, AlvoBuscaProduto* alvo)
    : JanelaBuscaProdutos({"frmvenBuscaProd", "Busca de Produtos", 13710, 9360, false, 1}, pai), alvo_(alvo) {
  Frame1 = new QGroupBox(QStringLiteral("Filtra com base no resultado da pesquisa"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  tdbCodigo = new QLineEdit(Frame1);
  tdbCodigo->setObjectName(QStringLiteral("tdbCodigo"));
  criaFiltros(Frame1, 18);
  f->addWidget(new QLabel(QStringLiteral("Código"), Frame1), 0, 0);
  f->addWidget(tdbCodigo, 0, 1);
  poeFiltros(f, 0, 3, 3);
  Frame2 = new QGroupBox(QStringLiteral("Busca produtos pelo princípio ativo"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QHBoxLayout(Frame2);
  cmbPrincipio = listaBuscaProd(Frame2, "cmbPrincipio", QString());
  f2->addWidget(cmbPrincipio);

  cmdIncluir = new QPushButton(QStringLiteral("Limpar Filtros"), this);
  cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
  cmdIncluir->hide();
  cmdVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setToolTip(QStringLiteral("Fechar tela se atualizar (ESC)"));
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), this);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setToolTip(QStringLiteral("Filtar Produtos (F7)"));
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(Frame1, 1);
  auto* direita = new QVBoxLayout;
  direita->addWidget(Frame2);
  direita->addWidget(cmdIncluir);
  direita->addWidget(cmdAtualizar);
  direita->addWidget(cmdVoltar);
  direita->addStretch();
  rodape->addLayout(direita);
  geral()->addLayout(rodape);
  for (QPushButton* b : {cmdIncluir, cmdVoltar, cmdAtualizar}) b->setAutoDefault(false);

  connect(cmdAtualizar, &QPushButton::clicked, this, &frmvenBuscaProd::cmdAtualizar_Click);
  connect(cmdVoltar, &QPushButton::clicked, this, &frmvenBuscaProd::cmdVoltar_Click);
  connect(cmdIncluir, &QPushButton::clicked, this, &frmvenBuscaProd::cmdIncluir_Click);
  connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &frmvenBuscaProd::grdProdutos_DblClick);
  connect(grdProdutos, &widgets::ListGrid::teclaEnter, this, &frmvenBuscaProd::grdProdutos_DblClick);
  // The window sees every key first.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  if (blnBuscaDireta) {
    cmdIncluir->show();
    grdProdutos->setShowGrid(true);
  }
  abre(true, cmbPrincipio, [this](const QList<Buscas::TabelaPreco>& tabelas) {
    return pesquisa(FiltroAbertura(), Buscas::Colunas::Busca, tabelas);
  });
}

bool frmvenBuscaProd::NomeSemRetorno(const QString& nome) {
  static const QStringList nomes = {
      QStringLiteral("frmVenReceita"),  QStringLiteral("frmestCompraRepos"), QStringLiteral("frmestTransfEstoque"),
      QStringLiteral("frmvenOSHoras"),  QStringLiteral("frmestEtiquetas"),   QStringLiteral("frmvenOS"),
      QStringLiteral("frmvenOrcOS"),    QStringLiteral("frmvenVendasTransferencia"), QStringLiteral("frmTrnCentre"),
      QStringLiteral("frmFarmaciaPopular")};
  return nomes.contains(nome);
}

Buscas::FiltroProdutos frmvenBuscaProd::filtroBase() const {
  Buscas::FiltroProdutos f;
  f.empresa = intEmpresa;
  f.estab = intEstab;
  const QString chamador = chamadorBuscaProd().toUpper();
  if (chamador == QLatin1String("FRMVENCOMANDA")) f.tipos = {QStringLiteral("P"), QStringLiteral("S")};
  if (chamador == QLatin1String("FRMVENVENDASCOMANDA")) {
    const auto preco = vb::Currency::tryParse(RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("tdbPreco")));
    if (preco && preco->sign() > 0) f.preco = *preco;
  }
  return f;
}

Buscas::FiltroProdutos frmvenBuscaProd::FiltroAbertura() const {
  Buscas::FiltroProdutos f = filtroBase();
  const QString descricao =
      alvo_ ? alvo_->descricaoBuscaProduto() : RetornoFormAtivo::LeTexto(objFormAtivo, QStringLiteral("tdbDescricao"));
  if (!descricao.trimmed().isEmpty()) f.descricao = descricao;
  return f;
}

Buscas::FiltroProdutos frmvenBuscaProd::FiltroDosCampos() const {
  Buscas::FiltroProdutos f = filtroDasCaixas(filtroBase());
  f.codigo = tdbCodigo->text();
  if (cmbPrincipio->currentIndex() >= 0) f.principio = cmbPrincipio->currentData().toInt();
  return f;
}

bool frmvenBuscaProd::pesquisa(const Buscas::FiltroProdutos& filtro, Buscas::Colunas colunas,
                               const QList<Buscas::TabelaPreco>& tabelas) {
  const bool principio = Param::LeParametro(Param::MostraPrincipioAtivo, true, QString()) == QLatin1String("S");
  const Buscas::Consulta c = Buscas::MontaConsulta(filtro, tabelas, colunas, principio, true);
  return Buscas::MostraConsulta(c, grdProdutos, rs_, 4);
}

void frmvenBuscaProd::cmdAtualizar_Click() {
  QList<Buscas::TabelaPreco> tabelas;
  if (Buscas::LeTabelasPreco(intEmpresa, true, tabelas)) pesquisa(FiltroDosCampos(), Buscas::Colunas::BuscaFiltrada, tabelas);
}

void frmvenBuscaProd::cmdVoltar_Click() { reject(); }

void frmvenBuscaProd::cmdIncluir_Click() {
  tdbCodigo->clear();
  tdbDescr->clear();
  for (QLineEdit* c : {tdbDepto, tdbClasse, tdbSubc, tdbColecao}) c->setText(QStringLiteral("0"));
  cmbPrincipio->setCurrentIndex(-1);
}

bool frmvenBuscaProd::ConfereRegraConvenio(const QString& produto) {
  QVariantList valores;
  strSql = QStringLiteral("select ") + RegraConvenio::Colunas(int(intConvenioComunix), produto, valores) +
           QStringLiteral(" from (select 1 as um) u");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, valores)) return false;
  return RegraConvenio::Julga(adoRSAux);
}

void frmvenBuscaProd::grdProdutos_DblClick() {
  if (alvo_) {
    if (!temLinha()) return;
    alvo_->produtoEscolhido(NuloTexto(rs_->value(QStringLiteral("codigo"))), NuloTexto(rs_->value(QStringLiteral("descricao"))));
    accept();
    return;
  }
  QWidget* chamador = objFormAtivo;
  if (!chamador || NomeSemRetorno(chamador->objectName())) {
    accept();
    return;
  }
  // A choice on an empty result chooses nothing.
  if (!temLinha()) return;
  const QString codigo = NuloTexto(rs_->value(QStringLiteral("codigo")));
  const QString descricao = NuloTexto(rs_->value(QStringLiteral("descricao")));
  if (!ConfereRegraConvenio(codigo)) return;
  const bool servico = chamador->objectName().toUpper() == QLatin1String("FRMVENOSHORAS");
  // The simple transfer window takes the choice into its boxes and searches again itself.
  const bool soCampos = chamador->objectName() == QLatin1String("frmVendasTransferencia");
  const QString campoCodigo = servico    ? QStringLiteral("tdbSCodigo")
                              : soCampos ? QStringLiteral("tdbCodProd")
                                         : QStringLiteral("tdbCodigo");
  const QString campoDescricao = servico ? QStringLiteral("tdbSDescricao") : QStringLiteral("tdbDescricao");
  const QString metodo = QStringLiteral("leprodutos");
  // A caller without the whole protocol gets nothing.
  if (soCampos || RetornoFormAtivo::TemMetodo(chamador, metodo))
    devolve(chamador, campoCodigo, campoDescricao, QStringLiteral("codigo"), QStringLiteral("descricao"),
            soCampos ? QStringList() : QStringList{metodo});
  accept();
}

bool frmvenBuscaProd::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_F7) {
    cmdAtualizar_Click();
    return true;
  }
  if (k == Qt::Key_Escape) {
    cmdVoltar_Click();
    return true;
  }
  if (enter && enterNasListas(o, e, cmdAtualizar)) return true;
  return QDialog::eventFilter(o, e);
}

void frmvenBuscaProd::done(int r) {
  blnBuscaDireta = false;
  QDialog::done(r);
}

void frmvenBuscaProd::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  grdProdutos->setFocus();
}
