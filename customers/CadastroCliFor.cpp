#include "customers/CadastroCliFor.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/Formularios.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace CadastroCliFor {

using namespace FuncoesDiv;

namespace {
void avisoCliFor(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}
}  // namespace

widgets::ListGrid* GradeContatos(QWidget* pai) {
  auto* grade = new widgets::ListGrid(pai);
  grade->setObjectName(QStringLiteral("grdContatos"));
  widgets::LayoutGrade contatos = widgets::LayoutGrade::analisa(
      QStringLiteral("clifor_docto|clifor_docto|0|1\nccf_cod|ccf_cod|0|1\nccf_nome|Nome|200|\nccf_obs|Obs|300|"));
  contatos.colunas[0].travada = contatos.colunas[1].travada = true;
  contatos.colunas[2].tamanhoMaximo = 30;
  contatos.colunas[3].tamanhoMaximo = 100;
  grade->setLayoutGrade(contatos);
  grade->setMantemColunas(true);
  return grade;
}

bool CarregaContatos(widgets::ListGrid* grade, db::Recordset& rs, const QString& docto) {
  grade->GravaLinha();
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("contclifor")) +
           QStringLiteral(" where clifor_docto = ? order by ccf_cod");
  if (!abretabela(rs, strSql, cnnBanco, 0, {docto})) return false;
  grade->Vincula(&rs);
  return true;
}

void LigaContatos(widgets::ListGrid* grade, const std::function<QString()>& docto, const QString& janela,
                  const QString& titulo) {
  grade->setPermiteAlterar(true);
  grade->setPermiteIncluir(true);
  grade->setPermiteExcluir(true);
  grade->setAntesDeIncluir([docto](db::Recordset& linha) { return NovoContato(linha, docto()); });
  grade->setAoRecusar([janela, titulo](const QString& erro) {
    vb::Err().Description = erro;
    GravaLogErro(janela + QStringLiteral(".grdContatos"));
    avisoCliFor(erro, "16", titulo);
  });
}

bool PartidaGravada(const QString& docto, const QString& aviso) {
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return false;
  if (!adoRSAux2.Eof()) return true;
  avisoCliFor(aviso, "64", QStringLiteral("Procura Tabela clifor"));
  return false;
}

bool NovoContato(db::Recordset& linha, const QString& docto) {
  if (!PartidaGravada(docto, QStringLiteral("Inclua o cliente/fornecedor antes de digitar os contatos."))) return false;
  strSql = QStringLiteral("select max(ccf_cod) from ") + NomeTabela(QStringLiteral("contclifor")) +
           QStringLiteral(" where clifor_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return false;
  linha.setValue("clifor_docto", docto);
  linha.setValue("ccf_cod", NuloNumero(adoRSAux2.value(0)) + 1);
  return true;
}

QString MascaraCepDoPais(const QString& pais) {
  return Clientes::EhBrasil(pais) ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior;
}

void MascaraCeps(std::initializer_list<CaixaMascara*> ceps, const QString& mascara) {
  for (CaixaMascara* c : ceps)
    if (c) c->setMascara(mascara);
}

void MostraUF(QComboBox* uf, const QVariant& valor, bool textoForaDaLista) {
  const QString t = NuloTexto(valor);
  const short i = FuncoesDiv::IndiceUF(t);
  const QSignalBlocker b(uf);
  uf->setCurrentIndex(i);
  if (i < 0) uf->setEditText(textoForaDaLista ? t : QString());
}

bool ConsisteCidade(const Cidade& c) {
  const QString cidade = c.cidade->text().trimmed();
  if (cidade.isEmpty() || !Clientes::EhBrasil(c.pais->text())) {
    c.codCid->clear();
    return true;
  }
  strSql = QStringLiteral("select cid_codigo, cid_nome, cid_uf from ") + NomeTabela(QStringLiteral("cidades")) +
           QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("cid_nome")) + QStringLiteral(" like ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {PadraoBusca(cidade)})) return true;
  const int n = adoRSAux.RecordCount();
  if (n == 0) {
    // The city register is reference data loaded from outside: while it holds no city at all,
    // a city typed stays as typed, as for another country, rather than holding the focus.
    db::Recordset algumaCidade;
    strSql = QStringLiteral("select min(cid_codigo) from ") + NomeTabela(QStringLiteral("cidades"));
    if (abretabela(algumaCidade, strSql, cnnBanco, 1) && !algumaCidade.Eof() && algumaCidade.value(0).isNull()) {
      c.codCid->clear();
      return true;
    }
    avisoCliFor(QStringLiteral("Cidade não encontrada no cadastro."), "64", QStringLiteral("Cidades"));
    return false;
  }
  if (n == 1) {
    c.cidade->setText(NuloTexto(adoRSAux.value(1)));
    MostraUF(c.uf, adoRSAux.value(2), false);
    c.codCid->setText(NuloTexto(adoRSAux.value(0)));
    return true;
  }
  Formularios::MostraModal(Formularios::Cria(QStringLiteral("frmcadBuscaCid")));
  return true;
}

void CopiaEndereco(const Endereco& de, const Endereco& para) {
  para.ender->setText(de.ender->text());
  para.bairro->setText(de.bairro->text());
  para.cep->setTexto(de.cep->texto());
  para.cidade->setText(de.cidade->text());
  const QSignalBlocker b(para.uf);
  para.uf->setCurrentIndex(de.uf->currentIndex());
  para.uf->setEditText(de.uf->currentText());
}

bool ConsisteDocumento(const CaixaMascara* docto, bool juridica) {
  const QString d = docto->valor();
  if (d.isEmpty() || d.toULongLong() == 0) return true;
  return juridica ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true);
}

bool ConsisteCpf(const CaixaMascara* cpf) {
  const QString d = cpf->valor();
  if (d.isEmpty() || d.toULongLong() == 0) return true;
  return Ver_cgccpf::dvcpf(d, true);
}

std::optional<QString> ProximoCodigo() {
  strSql = QStringLiteral("select max(cf_codigo) as codigo from ") + NomeTabela(QStringLiteral("clifor"));
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return std::nullopt;
  if (adoRSAux.Eof()) return std::nullopt;
  return Clientes::ProximoCodigoCliente(adoRSAux.value(0), LeParametro(3, QStringLiteral("12"), false, QString()));
}

void DescreveCondicao(int empresa, const QVariant& cpr, QLabel* alteracao, QLabel* parcelas) {
  strSql = QStringLiteral("select cpr_operacao, cpr_valor from ") + NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral(" where emp_codigo = ? and cpr_num = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {empresa, cpr})) return;
  if (!adoRSAux.Eof())
    alteracao->setText(
        QString::fromUtf8(NuloTexto(adoRSAux.value(0)) == QLatin1String("+") ? "Acréscimo" : "Desconto") +
        QStringLiteral(" de ") +
        vb::Format(adoRSAux.value(1).isNull() ? QVariant(0) : adoRSAux.value(1), QStringLiteral("###,###,##0.00")) +
        QStringLiteral("%"));
  strSql = QStringLiteral("select count(*) from ") + NomeTabela(QStringLiteral("cond_pagto_prazos")) +
           QStringLiteral(" where emp_codigo = ? and cpr_num = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {empresa, cpr})) return;
  const int n = NuloNumero(adoRSAux.value(0));
  parcelas->setText(n == 0 ? QStringLiteral("1 parcela") : QString::number(n) + QStringLiteral(" parcelas"));
}

}  // namespace CadastroCliFor
