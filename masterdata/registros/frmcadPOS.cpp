#include "masterdata/registros/frmcadPOS.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "customers/ZeltoBrumo.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"
#include "platform/crypto/Cifra.h"
#include "platform/ui/App.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NuloTexto;

namespace {
QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? vb::Null() : QVariant(t); }
}  // namespace

namespace Registros {

Membro Terminais() {
  Membro m = Base("frmcadPOS", "Cadastro de POS", "pos", "pos_numero", "pos_descricao", "pos_desabilitado");
  m.escopo = Cadastro::Escopo::EmpresaEstab;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.ordem = QStringLiteral("emp_codigo, est_codigo, pos_numero");
  m.caixaDescricao = QStringLiteral("tdbDescr");
  m.digitos = 8;
  m.tamanhoDescricao = 25;
  m.procuraComoDigitada = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Número do POS não pode ser zero.");
  m.textos.faltaDescricao = QStringLiteral("Descrição não pode ser em branco.");
  m.textos.incluirRecusa = QStringLiteral("POS já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o POS.");
  m.textos.atualizarRecusa = QStringLiteral("POS não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do POS?");
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("pos"));
  m.textos.tituloAtualizaFalha = m.textos.tituloAtualiza;
  m.textos.tituloAtualiza = m.textos.tituloInclusao;  // the refusal of an update carries the include title
  m.consultaTitulo = QStringLiteral("POS");
  m.consultaLayout = QStringLiteral("pos");
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    auto n = [&](const char* c) { return FuncoesDiv::NuloNumero(l.linha->value(QString::fromLatin1(c))); };
    return Regras_Cadastro::rgr_excl_pos(n("emp_codigo"), n("est_codigo"), n("pos_numero"));
  };
  return m;
}

}  // namespace Registros

frmcadPOS::frmcadPOS() : CadastroPadrao(Registros::Terminais()) {
  QGridLayout* g = areaCampos();
  auto caixa = [&](const char* nome, const char* rotulo, int tamanho) {
    return caixaTexto(QString::fromLatin1(nome), QString::fromUtf8(rotulo), tamanho);
  };
  tdbDescAbrev = caixa("tdbDescAbrev", "Descrição Abreviada", 10);
  tdbDocto = caixa("tdbDocto", "Último Documento", 6);
  tdbDocto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), tdbDocto));
  tdbScript = caixa("tdbScript", "Caminho do arquivo de script", 100);
  cmdScript = new QPushButton(QStringLiteral("..."), this);
  cmdScript->setObjectName(QStringLiteral("cmdScript"));
  g->addWidget(cmdScript, g->rowCount() - 1, 2);
  connect(cmdScript, &QPushButton::clicked, this, [this] { cmdScript_Click(); });
  tdbCodFornec = caixa("tdbCodFornec", "Código", 15);
  tdbCodFornec->setToolTip(QStringLiteral("Código para venda online"));
  tdbsenha = caixa("tdbsenha", "Senha", 50);
  tdbsenha->setToolTip(QStringLiteral("Senha do fornecedor da administradora"));
  tdbsenha->setEchoMode(QLineEdit::Password);
  tdbConexao = caixa("tdbConexao", "Conexão ", 100);
  tdbConexao->setToolTip(QStringLiteral("Endereço para conexão com a webservice"));

  // The party charged with the terminal's sales, found in clifor when asked (parties
  // registered after the window opened included).
  ucsCliente = new ZeltoBrumo(this);
  ucsCliente->setObjectName(QStringLiteral("ucsCliente"));
  ucsCliente->setCaption(QStringLiteral("Cliente"));
  ucsCliente->setToolTip(QStringLiteral("determina o cliente ao qual será gerado um contas a receber na venda deste POS"));
  ucsCliente->setFaixaStatus(2, std::nullopt);
  ucsCliente->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  g->addWidget(ucsCliente, g->rowCount(), 0, 1, 3);

  chkContasVencida = new QCheckBox(QStringLiteral("Permitir Rezeza com Contas Vencidas"), this);
  chkContasVencida->setObjectName(QStringLiteral("chkContasVencida"));
  g->addWidget(chkContasVencida, g->rowCount(), 0, 1, 2);
}

QString frmcadPOS::documentoCliente() const { return ucsCliente->Docto(); }

void frmcadPOS::setDocumentoCliente(const QString& documento) { ucsCliente->setDocto(documento); }

void frmcadPOS::cmdScript_Click() {
  relatorio::PedidoArquivo pedido;
  pedido.salvar = false;
  pedido.pasta = ui::App::Path();
  pedido.filtro = QStringLiteral("Scripts DazeVovuv (*.sc$)|*.sc$");
  pedido.extensaoPadrao = QStringLiteral(".sc$");
  const QString f = relatorio::EscolheArquivo(pedido);
  if (!f.isEmpty()) ultimoScript_ = f;
  tdbScript->setText(ultimoScript_);
}

bool frmcadPOS::ConsisteCamposProprios() {
  MensagemStatus(QStringLiteral("Consistindo cliente..."));
  if (documentoCliente().isEmpty()) {
    mensagem(QStringLiteral("Selecione o cliente!"), "64", QStringLiteral("Consistência"));
    ucsCliente->setFocus();
    return false;
  }
  if (tdbDescAbrev->text().isEmpty()) {
    mensagem(QStringLiteral("Descrição abreviada não pode ser em branco."), "64", QStringLiteral("Consistência"));
    tdbDescAbrev->setFocus();
    return false;
  }
  return true;
}

void frmcadPOS::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("pos_ultdocto"), tdbDocto->text().trimmed().toInt());
  rs.setValue(QStringLiteral("cf_docto"), documentoCliente());
  rs.setValue(QStringLiteral("pos_scripts"), tdbScript->text());
  rs.setValue(QStringLiteral("pos_conta_vencida"), chkContasVencida->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  rs.setValue(QStringLiteral("pos_cod_acesso"), textoOuNulo(tdbCodFornec->text()));
  rs.setValue(QStringLiteral("pos_conexao"), textoOuNulo(tdbConexao->text()));
  // The access password is read back for the card administrator: kept ciphered under the
  // installation's key, never in the clear.
  rs.setValue(QStringLiteral("pos_senha_acesso"),
              textoOuNulo(crypto::Cifra(tdbsenha->text(), crypto::ChaveDeTexto(strChaveCripto))));
  rs.setValue(QStringLiteral("pos_abrev"), tdbDescAbrev->text());
}

void frmcadPOS::MostraCamposProprios(db::Recordset& rs) {
  auto texto = [&](const char* c) { return NuloTexto(rs.value(QString::fromLatin1(c))); };
  tdbDocto->setText(texto("pos_ultdocto").trimmed());
  setDocumentoCliente(texto("cf_docto"));
  tdbScript->setText(texto("pos_scripts"));
  const QString vencida = texto("pos_conta_vencida");
  chkContasVencida->setChecked(!vencida.isEmpty() && vencida != QLatin1String("N"));
  tdbCodFornec->setText(texto("pos_cod_acesso"));
  tdbConexao->setText(texto("pos_conexao"));
  tdbDescAbrev->setText(texto("pos_abrev"));
  tdbsenha->setText(crypto::Decifra(texto("pos_senha_acesso"), crypto::ChaveDeTexto(strChaveCripto)));
}

void frmcadPOS::LimpaCamposProprios() { ucsCliente->Limpa(); }
