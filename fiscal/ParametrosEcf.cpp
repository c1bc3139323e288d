#include "fiscal/ParametrosEcf.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "fiscal/LeitoresEcf.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Variant.h"

#include <QVariant>

using namespace FuncoesDiv;

namespace ParametrosEcf {

namespace {

const QString kCriando = QStringLiteral("Criando Parâmentros ainda não cadastrados.");

struct LinhaParam {
  QString codigo, valor, descricao, estacao;
};

QString tabelaParamEcf() { return NomeTabela(QStringLiteral("parametros_ecf")); }

// Looks the row up: its presence, or nothing when the lookup could not be opened.
std::optional<bool> existeParamEcf(const LinhaParam& l) {
  db::Recordset rs;
  if (!abretabela(rs, " select par_descricao from " + tabelaParamEcf() +
                          " where par_tabela = ? and par_posicao = ? and par_estacao = ? ",
                  cnnBanco, 1, {0, l.codigo, l.estacao}))
    return std::nullopt;
  return !rs.Eof();
}

QVariant nuloParamEcf(const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); }

void insereParamEcf(const LinhaParam& l) {
  cnnBanco.Execute(" insert into " + tabelaParamEcf() +
                       " (par_tabela, par_posicao, par_descricao, par_coment, par_estacao) values (0, ?, ?, ?, ?) ",
                   {l.codigo, nuloParamEcf(l.valor), l.descricao, l.estacao});
}

void terminaParamEcf() {
  Progresso(101);
  MensagemStatus(QString());
}

// Creates the rows that do not exist; existing rows are left as they are.
bool criaLinhasParamEcf(const QList<LinhaParam>& linhas) {
  Progresso(0);
  for (int i = 0; i < linhas.size(); ++i) {
    Progresso(double(i + 1) / linhas.size() * 100);
    const auto existe = existeParamEcf(linhas[i]);
    if (!existe) {
      MensagemStatus(QString());
      Progresso(101);
      return false;
    }
    if (!*existe) insereParamEcf(linhas[i]);
  }
  terminaParamEcf();
  return true;
}

}  // namespace

const QList<LinhaCatalogo>& CatalogoGeral() {
  static const QList<LinhaCatalogo> c = {
      {"12", "Versão do Ato/COTEPE", ""},
      {"13", "CNPJ (Zelto)", ""},
      {"14", "Inscrição Estadual (Zelto)", ""},
      {"15", "Inscrição Municipal (Zelto)", ""},
      {"16", "Razão Social (Zelto)", ""},
      {"17", "Nome do Aplicativo", ""},
      {"18", "Versão do Aplicativo", ""},
      {"25", "CNPJ do estabelecimento usuário do ECF", ""},
      {"26", "Código do comando utilizado para gerar o arquivo", "APL"},
      {"27", "Versão da biblioteca do fabricante do ECF geradora deste arquivo", ""},
      {"29", "Inscrição Estadual do estabelecimento", ""},
      {"30", "Razão social do contribuinte usuário do ECF", ""},
      {"31", "Endereço do estabelecimento", ""},
  };
  return c;
}

const QList<LinhaCatalogo>& CatalogoEcf() {
  static const QList<LinhaCatalogo> c = {
      {"01", "Número de fabricação do ECF (Automático)", ""},
      {"02", "Letra indicativa de Memória Fiscal adicional", ""},
      {"04", "Tipo de ECF", ""},
      {"05", "Marca do ECF", ""},
      {"06", "Modelo do ECF", ""},
      {"08", "Data da gravação na MF do Software Básico do ECF", ""},
      {"09", "Hora da gravação na MF do Software Básico do ECF", ""},
      {"10", "Nº de ordem do ECF no estabelecimento usuário (Automático)", ""},
      {"19", "Versão atual do Software Básico do ECf grava na MF", ""},
      {"39", "Caminho e nome do Arquivo da Nota Fiscal Paulista", ""},
      {"32", "Data do cadastro do usuário no ECF", ""},
      {"33", "Hora do cadastro do usuário no ECF", ""},
      {"35", "Valor do CRO relativo ao cadastro do usuário no ECF", ""},
      {"37", "COO relativo à troca de Aplicativo", ""},
      {"27", "Versão da biblioteca do fabricante do ECF geradora deste arquivo", ""},
  };
  return c;
}

std::pair<QString, QVariantList> Lidos::Leitura(const QStringList& codigos, const QString& ecf) {
  const QString geral = QStringLiteral("GERAL");
  return {" select par_estacao, par_posicao, par_descricao from " + NomeTabela(QStringLiteral("Parametros_ECF")) +
              " where par_tabela = 0 and par_estacao in (?, ?) and par_posicao in (" +
              QStringList(codigos.size(), QStringLiteral("?")).join(", ") + ") ",
          QVariantList{geral, ecf.isEmpty() ? geral : ecf} + QVariantList(codigos.cbegin(), codigos.cend())};
}

Lidos::Lidos(const QStringList& codigos, const QString& ecf) {
  if (codigos.isEmpty()) return;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {Leitura(codigos, ecf)}, lidas)) return;
  for (const QVariantList& l : std::as_const(lidas[0])) {
    const QString chave = NuloTexto(l.value(0)) + QLatin1Char('|') + NuloTexto(l.value(1));
    if (!linhas_.contains(chave)) linhas_.insert(chave, Linha{vb::IsNull(l.value(2)), NuloTexto(l.value(2))});
  }
  lidos_ = true;
}

QString Lidos::valor(const char* codigo, const QString& estacao, bool obrigatorio) const {
  const QString c = QString::fromLatin1(codigo);
  const QString e = estacao.isEmpty() ? QStringLiteral("GERAL") : estacao;
  if (lidos_) {
    const auto it = linhas_.constFind(e + QLatin1Char('|') + c);
    if (it == linhas_.constEnd() && !obrigatorio) return {};
    if (it != linhas_.constEnd() && !(obrigatorio && it->nulo)) return it->texto;
  }
  return LeParametroECF(0, c, obrigatorio, estacao);
}

bool CriaParamECFGeral() {
  MensagemStatus(kCriando);
  QList<LinhaParam> linhas;
  for (const auto& c : CatalogoGeral())
    linhas.append({QString::fromLatin1(c.codigo), QString::fromUtf8(c.padrao), QString::fromUtf8(c.descricao),
                   QStringLiteral("GERAL")});
  return criaLinhasParamEcf(linhas);
}

bool CriaParamECF() {
  MensagemStatus(kCriando);
  const QString ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  if (ecf.isEmpty()) {
    MensagemStatus(QString());
    return false;
  }
  const QString ordem = FuncoesNfp::LeNumeroOrdemECF();
  QList<LinhaParam> linhas;
  for (const auto& c : CatalogoEcf()) {
    const QString codigo = QString::fromLatin1(c.codigo);
    const QString valor = codigo == "01" ? ecf : codigo == "10" ? ordem : QString::fromUtf8(c.padrao);
    linhas.append({codigo, valor, QString::fromUtf8(c.descricao), ecf});
  }
  return criaLinhasParamEcf(linhas);
}

bool AtualizaParamECF() {
  ui::screen().setMousePointer(ui::vbHourglass);
  const QString ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  if (ecf.isEmpty()) {
    ui::screen().setMousePointer(ui::vbDefault);
    return false;
  }
  MensagemStatus(kCriando);
  const QList<LinhaParam> linhas = {
      {QStringLiteral("01"), ecf, QStringLiteral("Número de fabricação do ECF"), ecf},
      {QStringLiteral("10"), FuncoesNfp::LeNumeroOrdemECF(),
       QStringLiteral("Nº de ordem seqüencial do ECF no estabelecimento usuário"), ecf},
  };
  Progresso(0);
  for (int i = 0; i < linhas.size(); ++i) {
    Progresso(i == 0 ? 50 : 100);
    const auto existe = existeParamEcf(linhas[i]);
    if (!existe) {
      MensagemStatus(QString());
      Progresso(101);
      return false;
    }
    if (*existe)
      cnnBanco.Execute(" update " + tabelaParamEcf() +
                           " set par_descricao = ?, par_coment = ? where par_tabela = 0 and par_posicao = ? and par_estacao = ? ",
                       {nuloParamEcf(linhas[i].valor), linhas[i].descricao, linhas[i].codigo, ecf});
    else
      insereParamEcf(linhas[i]);
  }
  terminaParamEcf();
  ui::screen().setMousePointer(ui::vbDefault);
  return true;
}

void GravaAplicativoE00() {
  const QString ecf = FuncoesNfp::LeNumeroFabricacaoECF();
  // A missing or empty value is copied as an empty text, never as Null.
  auto geral = [](const char* codigo) {
    const QString v = LeParametroECF(0, QString::fromLatin1(codigo), false, QString());
    return v.isEmpty() ? QString("") : v;
  };
  const QString cnpj = geral("13");
  db::Recordset rs;
  if (!abretabela(rs, " select sh_cnpj from " + NomeTabela(QStringLiteral("nfp_e00")) + " where sh_cnpj = ? ", cnnBanco, 1,
                  {cnpj}))
    return;
  const QVariantList valores = {cnpj, geral("14"), geral("15"), geral("16"), geral("17")};
  if (!rs.Eof()) {
    cnnBanco.Execute(" update " + NomeTabela(QStringLiteral("nfp_e00")) +
                         " set sh_cnpj = ?, sh_insc_estadual = ?, sh_insc_municipal = ?, sh_nome = ?,"
                         " sh_nome_aplicativo = ?, sh_versao_aplicativo = ? where sh_cnpj = ? ",
                     valores + QVariantList{geral("18"), cnpj});
    return;
  }
  cnnBanco.Execute(" insert into " + NomeTabela(QStringLiteral("nfp_e00")) +
                       " (sh_cnpj, sh_insc_estadual, sh_insc_municipal, sh_nome, sh_nome_aplicativo, sh_ecf,"
                       " sh_versao_aplicativo) values (?, ?, ?, ?, ?, ?, ?) ",
                   valores + QVariantList{ecf, geral("18")});
}

}  // namespace ParametrosEcf
