#include "common/buscas/frmvenDBuscaProd.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

Buscas::JanelaBuscaProdutos::Modo modoDBusca(frmvenDBuscaProd::Modo modo) {
  if (modo == frmvenDBuscaProd::Modo::Servicos) return {"frmvenBuscaSProd", "Busca de Serviços", 10755, 6630, true, 1};
  return {"frmvenDBuscaProd", "Busca de Produtos", 10725, 6630, true, 1};
}

}  // namespace

frmvenDBuscaProd::frmvenDBuscaProd(Modo modo, QWidget* pai) : JanelaBuscaProdutos(modoDBusca(modo), pai), modo_(modo) {
  fra = new QFrame(this);
  fra->setObjectName(QStringLiteral("fra"));
  fra->setFrameShape(QFrame::NoFrame);
  auto* g = new QGridLayout(fra);
  g->setContentsMargins(0, 0, 0, 0);
  criaFiltros(fra, 16);
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), fra);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setAutoDefault(false);
  poeFiltros(g, 0, 1, 4);
  g->addWidget(cmdAtualizar, 0, 5);
  geral()->addWidget(fra);

  connect(cmdAtualizar, &QPushButton::clicked, this, &frmvenDBuscaProd::cmdAtualizar_Click);
  connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &frmvenDBuscaProd::grdProdutos_DblClick);
  connect(grdProdutos, &widgets::ListGrid::teclaEnter, this, &frmvenDBuscaProd::grdProdutos_DblClick);

  descricaoAbertura_ = RetornoFormAtivo::LeTexto(objFormAtivo, CampoDescricao());
  abre(false, nullptr, [this](const QList<Buscas::TabelaPreco>& tabelas) { return pesquisa(false, tabelas); });
}

QString frmvenDBuscaProd::CampoCodigo() const {
  return modo_ == Modo::Servicos ? QStringLiteral("tdbSCodigo") : QStringLiteral("tdbDCodigo");
}

QString frmvenDBuscaProd::CampoDescricao() const {
  return modo_ == Modo::Servicos ? QStringLiteral("tdbSDescricao") : QStringLiteral("tdbDDescricao");
}

QString frmvenDBuscaProd::MetodoLinha() const {
  return modo_ == Modo::Servicos ? QStringLiteral("LeServicos") : QStringLiteral("LeDevolveu");
}

bool frmvenDBuscaProd::NomeSemChamada(const QString& nome) {
  return nome == QLatin1String("frmestEtiquetas") || nome == QLatin1String("frmvenOS") ||
         nome == QLatin1String("frmvenOrcOS");
}

bool frmvenDBuscaProd::pesquisa(bool filtrada, const QList<Buscas::TabelaPreco>& tabelas) {
  Buscas::FiltroProdutos f;
  f.empresa = intEmpresa;
  f.estab = intEstab;
  f.tipos = {modo_ == Modo::Servicos ? QStringLiteral("S") : QStringLiteral("P")};
  if (filtrada) f = filtroDasCaixas(f);
  else if (!descricaoAbertura_.trimmed().isEmpty()) f.descricao = descricaoAbertura_;
  const Buscas::Consulta c = Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Classificada, false, false);
  return Buscas::MostraConsulta(c, grdProdutos, rs_, 4);
}

void frmvenDBuscaProd::cmdAtualizar_Click() {
  QList<Buscas::TabelaPreco> tabelas;
  if (Buscas::LeTabelasPreco(intEmpresa, false, tabelas)) pesquisa(true, tabelas);
}

void frmvenDBuscaProd::grdProdutos_DblClick() {
  QWidget* chamador = objFormAtivo;
  const QStringList metodos = chamador && NomeSemChamada(chamador->objectName())
                                  ? QStringList()
                                  : QStringList{MetodoLinha(), QStringLiteral("leprodutos")};
  // A choice on an empty result chooses nothing.
  if (!devolve(chamador, CampoCodigo(), CampoDescricao(), QStringLiteral("codigo"), QStringLiteral("descricao"), metodos))
    return;
  accept();
}

bool frmvenDBuscaProd::eventFilter(QObject* o, QEvent* e) {
  if (enterNasListas(o, e, cmdAtualizar)) return true;
  return QDialog::eventFilter(o, e);
}
