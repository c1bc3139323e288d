#include "masterdata/registros/frmcadOperDC.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/frmMenu.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using Cadastro::Membro;

namespace {

struct TipoDeOperacao {
  const char* codigo;
  const char* item;     // key of the bar's item
  const char* legenda;  // the item's caption
  const char* ferramenta;
  const char* quadro;   // the frame's caption set by DefineTipo
};
const TipoDeOperacao kTipos[] = {
    {"B", "btbBancos", "Bancos", "btnCadDebCredBancos", "Bancos"},
    {"C", "btbCaixa", "Caixa", "btnCadDebCredCaixa", "Caixa"},
    {"M", "btbComissao", "Movimento Comissão", "btnCadDebCredComissao", "Movimento de Comissão"},
};

}  // namespace

namespace Registros {

Membro OperacoesDC() {
  Membro m = Base("frmcadOperDC", "Cadastro de Operações de Débito/Crédito", "operacoes_dc", "odc_num",
                  "odc_descricao", "odc_desabilitado");
  m.escopo = Cadastro::Escopo::Tabela;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.digitos = 4;
  m.tamanhoDescricao = 30;
  m.procuraComoDigitada = true;
  m.asteriscoTodos = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.faltaChave = QStringLiteral("Número não pode ser zero.");
  m.textos.faltaDescricao = QStringLiteral("Descrição não pode estar em branco.");
  m.textos.incluirRecusa = QStringLiteral("Operação já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a operação.");
  m.textos.atualizarRecusa = QStringLiteral("Operação não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Operação?");
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("operacoes_dc"));
  m.consultaTitulo = QStringLiteral("Operação");
  m.consultaLayout = QStringLiteral("operacoes_dc");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrOperDC"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_odc(l.codigo, FuncoesDiv::NuloTexto(l.linha->value(QStringLiteral("odc_tipo"))));
  };
  return m;
}

}  // namespace Registros

frmcadOperDC::frmcadOperDC() : CadastroPadrao(Registros::OperacoesDC()) {
  QGridLayout* g = areaCampos();
  btbOpcoes = new QWidget(this);
  btbOpcoes->setObjectName(QStringLiteral("btbOpcoes"));
  btbOpcoes->setToolTip(QStringLiteral("* módulo da operação d/c"));
  auto* barra = new QHBoxLayout(btbOpcoes);
  barra->setContentsMargins(0, 0, 0, 0);
  for (const TipoDeOperacao& t : kTipos) {
    auto* b = new QToolButton(btbOpcoes);
    b->setObjectName(QString::fromLatin1(t.item));
    b->setText(QString::fromUtf8(t.legenda));
    b->setProperty("tag", QString::fromLatin1(t.ferramenta));
    b->setCheckable(true);
    b->setAutoExclusive(true);
    connect(b, &QToolButton::clicked, this, [this, b] { btbOpcoes_ItemClick(b); });
    barra->addWidget(b);
    itens.insert(b->objectName(), b);
  }
  g->addWidget(btbOpcoes, 0, 0, 1, 3);
  fraOpcao = new QGroupBox(this);
  fraOpcao->setObjectName(QStringLiteral("fraOpcao"));
  auto* quadro = new QHBoxLayout(fraOpcao);
  grupo_ = new QButtonGroup(this);
  const char* classes[] = {"Crédito", "Débito", "Nulo"};
  for (int i = 0; i < 3; ++i) {
    optClasse[i] = new QRadioButton(QString::fromUtf8(classes[i]), fraOpcao);
    optClasse[i]->setObjectName(QStringLiteral("optClasse_%1").arg(i));
    optClasse[i]->setToolTip(QStringLiteral("* tipo da operação"));
    grupo_->addButton(optClasse[i], i);
    quadro->addWidget(optClasse[i]);
    enterVaiPara(optClasse[i], descricao);
  }
  g->addWidget(fraOpcao, 1, 0, 1, 3);
}

QString frmcadOperDC::TipoOperacao() const { return fraOpcao->title().left(1); }

CadastroPadrao::Chave frmcadOperDC::EscopoProprio() const {
  return {Par(QStringLiteral("odc_tipo"), TipoOperacao())};
}

void frmcadOperDC::DefineTipo(const QString& tipo, bool recarrega) {
  for (const TipoDeOperacao& t : kTipos)
    if (tipo == QLatin1String(t.codigo)) {
      if (QToolButton* b = itens.value(QString::fromLatin1(t.item))) b->setChecked(true);
      fraOpcao->setTitle(QString::fromUtf8(t.quadro));
    }
  if (recarrega) {
    RetiraOpcoes();
    Reabre();
  }
}

void frmcadOperDC::btbOpcoes_ItemClick(QToolButton* item) {
  fraOpcao->setTitle(item->text());
  Reabre();
  ProtocoloBotoes::AtivaFerramenta(item->property("tag").toString());
}

void frmcadOperDC::RetiraOpcoes() {
  for (const char* nome : {"Bancos", "Caixa", "Comissao"}) RetiraOpcao(QString::fromLatin1(nome));
}

void frmcadOperDC::RetiraOpcao(const QString& nome) {
  const QString ferramenta = QStringLiteral("btnCadDebCred") + nome;
  widgets::ToolBar& bar = Menu::Barra();
  if (!bar.exists(ferramenta) || bar.enabled(ferramenta)) return;
  if (QToolButton* b = itens.take(QStringLiteral("btb") + nome)) delete b;
}

bool frmcadOperDC::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) RetiraOpcoes();
  return CadastroPadrao::event(e);
}

void frmcadOperDC::Imprimir() {
  strSql = QStringLiteral("select * from ") + FuncoesDiv::NomeTabela(QStringLiteral("operacoes_dc")) +
           QStringLiteral(" where odc_tipo = ? and odc_num = ? order by odc_num");
  if (!FuncoesDiv::abretabela(adoRSAux2, strSql, cnnBanco, 1, {TipoOperacao(), valorChave()})) return;
  CadastroPadrao::Imprimir();
}

void frmcadOperDC::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("odc_tipo"), TipoOperacao());
  rs.setValue(QStringLiteral("odc_classe"), optClasse[0]->isChecked() ? 0 : optClasse[1]->isChecked() ? 1 : 2);
}

void frmcadOperDC::MostraCamposProprios(db::Recordset& rs) {
  const int c = FuncoesDiv::NuloNumero(rs.value(QStringLiteral("odc_classe")));
  if (c >= 0 && c <= 2) optClasse[c]->setChecked(true);
  DefineTipo(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("odc_tipo"))), false);
}

void frmcadOperDC::LimpaCamposProprios() { optClasse[2]->setChecked(true); }
