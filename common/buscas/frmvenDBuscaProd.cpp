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

frmvenDBuscaProd::frmvenDBuscaProd(Modo modo, QWidget* pai) : QDialog(pai), modo_(modo) {
  const bool servicos = modo_ == Modo::Servicos;
  setObjectName(servicos ? QStringLiteral("frmvenBuscaSProd") : QStringLiteral("frmvenDBuscaProd"));
  setWindowTitle(servicos ? QStringLiteral("Busca de Serviços") : QStringLiteral("Busca de Produtos"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Buscas::Pixels(servicos ? 10755 : 10725), Buscas::Pixels(6630));

  auto* geral = new QVBoxLayout(this);
  geral->addWidget(new QLabel(QStringLiteral("Arraste qualquer coluna até aqui para criar um agrupamento"), this));
  grdProdutos = new widgets::ListGrid(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setAlternatingRowColors(true);
  grdProdutos->setMantemColunas(true);
  geral->addWidget(grdProdutos, 1);

  fra = new QFrame(this);
  fra->setObjectName(QStringLiteral("fra"));
  fra->setFrameShape(QFrame::NoFrame);
  auto* g = new QGridLayout(fra);
  g->setContentsMargins(0, 0, 0, 0);
  auto caixa = [this](const char* nome) {
    auto* e = new QLineEdit(fra);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  auto lista = [this](const char* nome, const QString& dica) {
    auto* c = new QComboBox(fra);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    c->setMinimumContentsLength(16);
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
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), fra);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setAutoDefault(false);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), fra), 0, 0);
  g->addWidget(tdbDescr, 0, 1, 1, 4);
  g->addWidget(cmdAtualizar, 0, 5);
  Buscas::PoeParesClassificacao(g, fra, 1, tdbDepto, cmbDeptos, tdbClasse, cmbClasse, tdbSubc, cmbSubc, tdbColecao,
                                 cmbColecao);
  geral->addWidget(fra);

  connect(cmdAtualizar, &QPushButton::clicked, this, &frmvenDBuscaProd::cmdAtualizar_Click);
  connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &frmvenDBuscaProd::grdProdutos_DblClick);
  connect(grdProdutos, &widgets::ListGrid::teclaEnter, this, &frmvenDBuscaProd::grdProdutos_DblClick);
  for (QComboBox* c : {cmbDeptos, cmbClasse, cmbSubc, cmbColecao}) c->installEventFilter(this);

  descricaoAbertura_ = RetornoFormAtivo::LeTexto(objFormAtivo, CampoDescricao());
  if (!pesquisa(false)) return;
  Buscas::PreencheListas({
      {"Preenchendo departamentos...", "departamentos", "dep_codigo", "dep_descr", "dep_desabilitado", cmbDeptos, tdbDepto},
      {"Preenchendo classes...", "classes", "clas_codigo", "clas_descr", "clas_desabilitado", cmbClasse, tdbClasse},
      {"Preenchendo subclasses...", "subclasses", "sub_codigo", "sub_descr", "sub_desabilitado", cmbSubc, tdbSubc},
      {"Preenchendo coleção...", "colecao", "col_codigo", "col_descr", "cole_desabilitado", cmbColecao, tdbColecao},
  });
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

bool frmvenDBuscaProd::pesquisa(bool filtrada) {
  QList<Buscas::TabelaPreco> tabelas;
  if (!Buscas::LeTabelasPreco(intEmpresa, false, tabelas)) return false;
  Buscas::FiltroProdutos f;
  f.empresa = intEmpresa;
  f.estab = intEstab;
  f.tipos = {modo_ == Modo::Servicos ? QStringLiteral("S") : QStringLiteral("P")};
  if (filtrada) {
    f.descricao = tdbDescr->text();
    f.departamento = Buscas::CodigoFiltro(tdbDepto);
    f.classe = Buscas::CodigoFiltro(tdbClasse);
    f.subclasse = Buscas::CodigoFiltro(tdbSubc);
    f.colecao = Buscas::CodigoFiltro(tdbColecao);
  } else if (!descricaoAbertura_.trimmed().isEmpty()) {
    f.descricao = descricaoAbertura_;
  }
  const Buscas::Consulta c = Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Classificada, false, false);
  return Buscas::MostraConsulta(c, grdProdutos, rs_, 4);
}

void frmvenDBuscaProd::cmdAtualizar_Click() { pesquisa(true); }

void frmvenDBuscaProd::grdProdutos_DblClick() {
  // A choice on an empty result chooses nothing.
  if (!rs_ || !rs_->isOpen() || rs_->Bof() || rs_->Eof()) return;
  QWidget* chamador = objFormAtivo;
  const QString codigo = CampoCodigo(), descricao = CampoDescricao();
  // A caller without both fields gets nothing.
  if (chamador && RetornoFormAtivo::Controle(chamador, codigo) && RetornoFormAtivo::Controle(chamador, descricao)) {
    RetornoFormAtivo::Escreve(chamador, codigo, NuloTexto(rs_->value(QStringLiteral("codigo"))));
    RetornoFormAtivo::Escreve(chamador, descricao, NuloTexto(rs_->value(QStringLiteral("descricao"))));
    if (!NomeSemChamada(chamador->objectName()) && !RetornoFormAtivo::Chama(chamador, MetodoLinha()))
      RetornoFormAtivo::Chama(chamador, QStringLiteral("leprodutos"));
  }
  accept();
}

bool frmvenDBuscaProd::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      QWidget* proximo = o == cmbDeptos    ? static_cast<QWidget*>(tdbClasse)
                         : o == cmbClasse  ? static_cast<QWidget*>(tdbSubc)
                         : o == cmbSubc    ? static_cast<QWidget*>(tdbColecao)
                         : o == cmbColecao ? static_cast<QWidget*>(cmdAtualizar)
                                           : nullptr;
      if (proximo) {
        proximo->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}
