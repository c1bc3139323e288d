#include "masterdata/parceiros/frmcadManutClientes.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/frmMenu.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/KitJanela.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace FuncoesDiv;

namespace {

const QString kManutTitulo = QStringLiteral("Manutenção de CNPJ/CPF");

// The columns that name a party, in the order they are replaced, with the progress after
// each; the first three (the party's own rows) only when renaming.
struct ColunaParte {
  const char* tabela;
  const char* coluna;
  double progresso;
};
constexpr ColunaParte kManutProprias[] = {
    {"clifor", "cf_docto", 5}, {"clifor_fat", "cf_docto", 10}, {"contclifor", "clifor_docto", 15}};
constexpr ColunaParte kManutHistorico[] = {
    {"cheques", "cf_docto", 5},           {"consignacao", "cf_docto", 10},      {"entrada", "cf_docto", 15},
    {"entrada_detalhes", "cf_docto", 20}, {"entrada_itens", "cf_docto", 25},    {"nf_canceladas", "cf_docto", 30},
    {"nf_diversas", "cf_docto", 35},      {"orcservico", "cf_docto", 40},       {"ordservico", "cf_docto", 45},
    {"pagar", "cf_docto", 50},            {"pagar_ccusto", "cf_docto", 55},     {"pagar_detalhe", "cf_docto", 60},
    {"pagar_movto", "cf_docto", 65},      {"pedidos", "cf_docto", 70},          {"pos", "cf_docto", 75},
    {"receber", "cf_docto", 80},          {"recibos", "cf_docto", 85},          {"fornecedoresclasses", "codigofornecedor", 90},
    {"produtos_detalhe", "prod_forultcompra", 93}, {"produtos_detalhe", "prod_forpencompra", 97},
    {"produtos_detalhe", "prod_forantcompra", 100}};

bool manutVazio(const CaixaMascara* c) { return c->valor().toULongLong() == 0; }

QRadioButton* manutOpcao(QWidget* pai, const char* texto, const char* nome, const char* dica) {
  auto* o = widgets::Nomeado(new QRadioButton(QString::fromUtf8(texto), pai), nome);
  if (dica) o->setToolTip(QString::fromUtf8(dica));
  return o;
}

}  // namespace

frmcadManutClientes::frmcadManutClientes(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frmcadManutClientes"));
  setWindowTitle(QStringLiteral("Manutenção CNPJ/CPF"));
  auto* g = new QGridLayout(this);
  auto quadro = [this](const char* titulo, QRadioButton*& fisica, QRadioButton*& juridica, const char* nomeOpt,
                       CaixaMascara*& docto, const char* nomeDocto, bool dicas) {
    auto* f = new QGroupBox(QString::fromUtf8(titulo), this);
    auto* gf = new QGridLayout(f);
    auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), f);
    auto* lp = new QHBoxLayout(pessoa);
    fisica = manutOpcao(pessoa, "Física", (std::string(nomeOpt) + "_0").c_str(),
                        dicas ? "selecione se o documento for CPF" : nullptr);
    juridica = manutOpcao(pessoa, "Jurídica", (std::string(nomeOpt) + "_1").c_str(),
                          dicas ? "selecione se o documento for CNPJ" : nullptr);
    lp->addWidget(fisica);
    lp->addWidget(juridica);
    juridica->setChecked(true);
    docto = new CaixaMascara(f);
    docto->setObjectName(QString::fromLatin1(nomeDocto));
    docto->setMascara(Clientes::MascaraCNPJ);
    gf->addWidget(pessoa, 0, 0, 1, 2);
    auto* rotulo = new QLabel(QStringLiteral("Documento"), f);
    rotulo->setBuddy(docto);
    gf->addWidget(rotulo, 1, 0);
    gf->addWidget(docto, 1, 1);
    return std::pair{f, gf};
  };
  auto [de, gde] = quadro("De:", optDocto0, optDocto1, "optDocto", tdbNumDocto, "tdbNumDocto", true);
  tdbNome = new QLineEdit(de);
  tdbNome->setObjectName(QStringLiteral("tdbNome"));
  auto* rotuloNome = new QLabel(QStringLiteral("Nome"), de);
  rotuloNome->setBuddy(tdbNome);
  gde->addWidget(rotuloNome, 2, 0);
  gde->addWidget(tdbNome, 2, 1);
  auto [para, gpara] = quadro("Para:", optPara0, optPara1, "optPara", tdbDocPara, "tdbDocPara", false);
  Q_UNUSED(gpara);
  g->addWidget(de, 0, 0);
  g->addWidget(para, 1, 0);
  btnTrocar = new QPushButton(QStringLiteral("Alterar"), this);
  btnTrocar->setObjectName(QStringLiteral("btnTrocar"));
  g->addWidget(btnTrocar, 2, 0, Qt::AlignRight);
  for (QRadioButton* o : {optDocto0, optDocto1}) connect(o, &QRadioButton::clicked, this, [this] { optDocto_Click(); });
  for (QRadioButton* o : {optPara0, optPara1}) connect(o, &QRadioButton::clicked, this, [this] { optPara_Click(); });
  connect(btnTrocar, &QPushButton::clicked, this, [this] { btnTrocar_Click(); });
  for (QWidget* w : std::initializer_list<QWidget*>{optDocto0, optDocto1, optPara0, optPara1, tdbNumDocto, tdbDocPara})
    w->installEventFilter(this);
  ProtocoloBotoes::Participa(this);
  tdbNumDocto->clear();
  tdbDocPara->clear();
  tdbNome->clear();
}

frmcadManutClientes::~frmcadManutClientes() { Form_Unload(); }

void frmcadManutClientes::Form_Unload() {
  if (descarregada_) return;
  descarregada_ = true;
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  MensagemStatus(QString());
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

void frmcadManutClientes::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

void frmcadManutClientes::mensagem(const QString& texto, const char* botoes) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = kManutTitulo;
  Mensagem();
}

void frmcadManutClientes::optDocto_Click() {
  tdbNumDocto->setMascara(optDocto0->isChecked() ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
}

void frmcadManutClientes::optPara_Click() {
  tdbDocPara->setMascara(optPara0->isChecked() ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
}

bool frmcadManutClientes::tdbNumDocto_Validate() {
  if (!manutVazio(tdbNumDocto)) {
    const QString d = tdbNumDocto->valor();
    if (!(optDocto1->isChecked() ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true))) {
      tdbNome->clear();
      return false;
    }
  }
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  strSqlProcura = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                  QStringLiteral(" where cf_docto = ?");
  const bool aberta = abretabela(adoRSAux2, strSqlProcura, cnnBanco, 0, {tdbNumDocto->texto()});
  MensagemStatus(QString());
  if (aberta && !adoRSAux2.Eof()) tdbNome->setText(NuloTexto(adoRSAux2.value("cf_nome")));
  return true;
}

bool frmcadManutClientes::tdbDocPara_Validate() {
  if (manutVazio(tdbDocPara)) return true;
  const QString d = tdbDocPara->valor();
  return optPara1->isChecked() ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true);
}

void frmcadManutClientes::btnTrocar_Click() {
  if (manutVazio(tdbNumDocto)) {
    mensagem(QStringLiteral("O campo número do Documento que vai ser alterado precisa estar preenchido."), "64");
    tdbNumDocto->setFocus();
    return;
  }
  if (manutVazio(tdbDocPara)) {
    mensagem(QStringLiteral("O campo número do Documento para qual será alterado precisa estar preenchido."), "64");
    tdbDocPara->setFocus();
    return;
  }
  if (!(optPara1->isChecked() ? Ver_cgccpf::dvcgc(tdbDocPara->valor(), true)
                              : Ver_cgccpf::dvcpf(tdbDocPara->valor(), true))) {
    tdbDocPara->setFocus();
    return;
  }
  if (!(optDocto1->isChecked() ? Ver_cgccpf::dvcgc(tdbNumDocto->valor(), true)
                               : Ver_cgccpf::dvcpf(tdbNumDocto->valor(), true))) {
    tdbNumDocto->setFocus();
    return;
  }
  const QString de = tdbNumDocto->texto();
  const QString para = tdbDocPara->texto();
  bool transacao = false;
  try {
    MensagemStatus(QStringLiteral("Procesando Manutenção..."));
    auto procura = [](const QString& docto) {
      MensagemStatus(QStringLiteral("Abrindo tabela..."));
      strSqlProcura = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                      QStringLiteral(" where cf_docto = ?");
      const bool ok = abretabela(adoRSAux2, strSqlProcura, cnnBanco, 0, {docto});
      if (ok) MensagemStatus(QString());
      return ok;
    };
    if (!procura(de)) return;
    if (adoRSAux2.Eof()) {
      mensagem(QStringLiteral("Número do Documento que vai ser alterado não encontrado."), "64");
      tdbNumDocto->setFocus();
      return;
    }
    if (!procura(para)) return;
    const bool renomeia = adoRSAux2.Eof();
    if (!renomeia) {
      const QString cr(QChar(13));
      mensagem(QStringLiteral("Número do Documento para alteração já existe, ") + cr +
                   QStringLiteral("você deseja transferir todo o histórico do cliente: ") + cr + cr + de +
                   QStringLiteral(" - ") + tdbNome->text() + cr + cr + QStringLiteral("para:") + cr + cr + para +
                   QStringLiteral(" - ") + NuloTexto(adoRSAux2.value("cf_nome")) + cr,
               "36");
      if (strResposta != QLatin1String("6")) {
        tdbDocPara->setFocus();
        return;
      }
    }
    cnnBanco.BeginTrans();
    transacao = true;
    Progresso(101);
    ui::screen().setMousePointer(ui::vbHourglass);
    auto troca = [&](const ColunaParte& c, const QString& extra, const QVariantList& antes) {
      strCmd = QStringLiteral("update ") + NomeTabela(QString::fromLatin1(c.tabela)) + QStringLiteral(" set ") +
               QString::fromLatin1(c.coluna) + QStringLiteral(" = ?") + extra + QStringLiteral(" where ") +
               QString::fromLatin1(c.coluna) + QStringLiteral(" = ?");
      QVariantList valores{para};
      valores << antes << de;
      cnnBanco.Execute(strCmd, valores);
      Progresso(c.progresso);
    };
    if (renomeia) {
      troca(kManutProprias[0], QStringLiteral(", cf_tipo_docto = ?"), {optPara1->isChecked() ? 1 : 0});
      troca(kManutProprias[1], QString(), {});
      troca(kManutProprias[2], QString(), {});
    }
    Progresso(0);
    for (const ColunaParte& c : kManutHistorico) troca(c, QString(), {});
    Progresso(101);
    cnnBanco.CommitTrans();
    transacao = false;
    ui::screen().setMousePointer(ui::vbDefault);
    mensagem(QStringLiteral("Alteração Concluída"), "64");
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (transacao) {
      try {
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    Progresso(101);
    GravaLogErro(QStringLiteral("frmcadManutClientes.Trocar"));
    ui::screen().setMousePointer(ui::vbDefault);
    strMensagem = QStringLiteral("As informações para procura não são válidas.") + QChar(10) + QChar(13) +
                  QStringLiteral("Acerte e tente novamente!") + QChar(10) + QChar(13) + vb::Err().Description;
    strBotoes = QStringLiteral("32");
    strTitulo = QStringLiteral("Manutenção CNPJ/CPF");
    Mensagem();
    ProtocoloBotoes::strMascaraNavegacao = QStringLiteral("NNNN");
    if (frmMenu* m = frmMenu::instancia()) m->SetToolBar(ProtocoloBotoes::strMascaraNavegacao);
    tdbNumDocto->setFocus();
  }
}

bool frmcadManutClientes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == optDocto0 || o == optDocto1) {
        tdbNumDocto->setFocus();
        return true;
      }
      if (o == optPara0 || o == optPara1) {
        tdbDocPara->setFocus();
        return true;
      }
    }
  } else if (e->type() == QEvent::FocusOut && (o == tdbNumDocto || o == tdbDocPara)) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason ||
        motivo == Qt::OtherFocusReason) {
      const bool aceito = o == tdbNumDocto ? tdbNumDocto_Validate() : tdbDocPara_Validate();
      if (!aceito) {
        QPointer<QWidget> campo(static_cast<QWidget*>(o));
        QTimer::singleShot(0, this, [campo] {
          if (campo) campo->setFocus();
        });
      }
    }
  }
  return QWidget::eventFilter(o, e);
}
