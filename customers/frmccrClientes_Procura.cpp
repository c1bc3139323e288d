// The customer register's field checks and its search by the fields typed.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmccrClientes.h"
#include "customers/CamposCliFor.h"
#include "platform/inscricao/InscricaoEstadual.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace FuncoesDiv;
using namespace clientes_p;

namespace {
bool branco(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
bool documentoZero(const CaixaMascara* c) { return c->valor().toULongLong() == 0; }
}  // namespace

bool frmccrClientes::documentoFisica() const { return optDocto0->isChecked(); }

bool frmccrClientes::ConsisteCampos() {
  const QString consist = QStringLiteral("Consistência");
  auto falha = [&](const QString& texto, QWidget* campo, const QString& tit = {}) {
    mensagem(texto, "64", tit.isEmpty() ? consist : tit);
    MensagemStatus(QString());
    foca(campo);
    return false;
  };
  // A date or amount typed wrong is refused before anything else is checked.
  if (!ConsisteCaixas(this)) return false;
  const bool brasil = Clientes::EhBrasil(Tdbpais->text());

  MensagemStatus(QStringLiteral("Consistindo documento..."));
  const QString conv = tdbCodConv->text();
  if (!conv.isEmpty() && conv != QLatin1String("0")) {
    bool ok = false;
    const qlonglong codigo = conv.trimmed().toLongLong(&ok);
    bool existe = false;
    if (ok) {
      strSql = QStringLiteral("select con_nome from ") + NomeTabela(QStringLiteral("conveniadas")) +
               QStringLiteral(" where con_codigo = ?");
      if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {codigo})) return false;
      existe = !adoRSAux2.Eof();
    }
    if (!existe) return falha(QStringLiteral("Conveniado não cadastrado!"), tdbCodConv, kLegenda);
  }
  if (documentoZero(tdbNumDocto)) return falha(QStringLiteral("Documento não pode ser zero."), tdbNumDocto);
  const QString digitos = tdbNumDocto->valor();
  if (documentoFisica() ? !Ver_cgccpf::dvcpf(digitos, false) : !Ver_cgccpf::dvcgc(digitos, false))
    return falha(QString::fromLatin1(documentoFisica() ? "CPF" : "CNPJ") + QStringLiteral(" inválido! Corrija!"),
                 tdbNumDocto);
  MensagemStatus(QStringLiteral("Consistindo nome..."));
  if (branco(tdbNome)) return falha(QStringLiteral("Nome não pode ser em branco."), tdbNome);
  MensagemStatus(QStringLiteral("Consistindo status..."));
  if (cmbStatus->currentIndex() < 0) return falha(QStringLiteral("Selecione o status!"), cmbStatus);
  MensagemStatus(QStringLiteral("Consistindo enquadramento..."));
  if (cmbEnquadra->currentIndex() < 0) return falha(QStringLiteral("Selecione o enquadramento!"), cmbEnquadra);

  struct Endereco {
    const char* sufixo;
    QLineEdit* ender;
    CaixaMascara* cep;
    QLineEdit* cidade;
    QComboBox* uf;
    const char* nome;
  };
  const Endereco enderecos[] = {{"", tdbEnder, TdbCEP, tdbCidade, cmbUF, "Endereço"},
                                {" de cobrança", tdbEnderCob, tdbCEPCob, tdbCidadeCob, cmbUFCob, "Endereço de cobrança"},
                                {" de entrega", tdbEnderEnt, tdbCEPEnt, tdbCidadeEnt, cmbUFEnt, "Endereço de entrega"}};
  for (const Endereco& e : enderecos) {
    const QString suf = QString::fromUtf8(e.sufixo);
    MensagemStatus(QStringLiteral("Consistindo endereço") + suf + QStringLiteral("..."));
    if (branco(e.ender)) return falha(QString::fromUtf8(e.nome) + QStringLiteral(" não pode ser em branco."), e.ender);
    MensagemStatus(QStringLiteral("Consistindo CEP") + suf + QStringLiteral("..."));
    if (brasil && e.cep->valor().size() < 8)
      return falha(QStringLiteral("CEP") + suf + QStringLiteral(" não pode ter menos de 8 (oito) algarismos."), e.cep);
    MensagemStatus(QStringLiteral("Consistindo cidade") + suf + QStringLiteral("..."));
    if (branco(e.cidade)) return falha(QStringLiteral("Cidade") + suf + QStringLiteral(" não pode ser em branco."), e.cidade);
    MensagemStatus(QStringLiteral("Consistindo UF") + suf + QStringLiteral("..."));
    if (brasil ? !ufEscolhida(e.uf) : e.uf->currentText().isEmpty())
      return falha(QStringLiteral("UF inválida."), e.uf);
  }
  MensagemStatus(QStringLiteral("Consistindo País..."));
  if (branco(Tdbpais)) return falha(QStringLiteral("País não pode ser em branco."), Tdbpais);
  MensagemStatus(QStringLiteral("Validando Inscrição Estadual..."));
  if (!documentoFisica() && !branco(tdbIERG) &&
      inscricao::ConsisteInscricaoEstadual(inscricao::DigitosInscricao(tdbIERG->text()), cmbUF->currentText()) == 1)
    return falha(QStringLiteral("Inscrição Estadual Inválida."), tdbIERG);
  MensagemStatus(QString());
  return true;
}

bool frmccrClientes::ExisteFiltro() const {
  if (filtroPessoa()) return true;
  if (!documentoZero(tdbNumDocto)) return true;
  for (const QLineEdit* e : {tdbNome, TdbApelido, tdbCodigo, tdbEnder, tdbBairro, tdbCidade, tdbVend})
    if (!branco(e)) return true;
  if (paisCriterio()) return true;
  if (cmbGrupo->currentIndex() >= 0 || ufEscolhida(cmbUF)) return true;
  return TdbCEP->valor().size() == 8;
}

void frmccrClientes::Procurar() {
  ponteiro(ui::vbHourglass);
  try {
    MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
    const bool vendedor = !branco(tdbVend);
    QString sql = QStringLiteral("select a.* from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" a");
    QStringList cond;
    QVariantList valores;
    if (vendedor) {
      sql += QStringLiteral(" inner join ") + NomeTabela(QStringLiteral("clifor_fat")) +
             QStringLiteral(" b on b.cf_docto = a.cf_docto");
      cond << QStringLiteral("b.emp_codigo = ?") << QStringLiteral("b.est_codigo = ?");
      valores << intEmpresa << intEstab;
    }
    if (filtroStatus()) {
      const int status = cmbStatus->currentIndex() < 0 ? -1 : cmbStatus->currentData().toInt();
      if (status == 2) {
        cond << QStringLiteral("a.cf_status in (2, 4)");
      } else if (status == 3) {
        cond << QStringLiteral("a.cf_status in (3, 5)");
      } else {
        cond << QStringLiteral("a.cf_status = ?");
        valores << status;
      }
    } else {
      cond << QStringLiteral("a.cf_status >= 2");
    }
    if (ExisteFiltro()) {
      filtrosComuns(cond, valores);
      if (vendedor) {
        bool ok = false;
        const qlonglong vend = tdbVend->text().trimmed().toLongLong(&ok);
        if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Vendedor inválido: ") + tdbVend->text().trimmed());
        cond << QStringLiteral("b.col_codigo = ?");
        valores << vend;
      }
    }
    sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and ")) + QStringLiteral(" order by a.cf_nome");
    abreProcura(sql, valores);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.procurar"));
    ponteiro(ui::vbDefault);
    mensagem(QStringLiteral("As informações para procura não são válidas.") + kQuebra +
                 QStringLiteral("Acerte e tente novamente!") + kQuebra + vb::Err().Description,
             "32", QStringLiteral("Procura Tabela clifor"));
    Limpar();
    foca(tdbNumDocto);
  }
}
