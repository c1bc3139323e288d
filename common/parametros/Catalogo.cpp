#include "common/parametros/Catalogo.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/parametros/SenhaLiberacao.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ui/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace FuncoesDiv;

namespace Catalogo {

namespace {

const QStringList kColunasCatalogo = {"ordem", "tabela", "posicao", "estacao", "padrao", "tipo_padrao",
                              "coment", "seq", "modulo", "obs", "nome"};

[[noreturn]] void malFormado(int linha, const QString& motivo) {
  throw vb::Error(vb::ErrInvalidCall, QStringLiteral("catalogo.tsv, linha %1: %2").arg(linha).arg(motivo));
}

short numeroCurto(const QString& texto, int linha, const char* coluna) {
  bool ok = false;
  const int n = texto.toInt(&ok);
  if (!ok || n < -32768 || n > 32767) malFormado(linha, QStringLiteral("%1 não é um número: \"%2\"").arg(coluna, texto));
  return short(n);
}

QByteArray leArquivo() {
  QFile recurso(QString::fromLatin1(kRecurso));
  if (recurso.open(QIODevice::ReadOnly)) return recurso.readAll();
  // A build without the compiled-in resource reads the data file beside this source.
  QFile fonte(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/catalogo.tsv");
  if (fonte.open(QIODevice::ReadOnly)) return fonte.readAll();
  throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Catálogo de parâmetros não encontrado (%1).").arg(kRecurso));
}

using Chave = QPair<int, QString>;

struct Guardado {
  QVariant valor, coment, seq, modulo, obs;
};

bool difere(const QVariant& guardado, const QString& texto) {
  return vb::IsNull(guardado) || vb::IsEmpty(guardado) || NuloTexto(guardado) != texto;
}

QVariant valorInicial(const Linha& l) {
  if (l.padrao.isEmpty()) return vb::Null();
  return l.segredo() ? Param::GuardaSenha(l.padrao) : l.padrao;
}

}  // namespace

QVector<Linha> Interpreta(const QByteArray& texto) {
  const QStringList linhas = QString::fromUtf8(texto).split('\n');
  if (linhas.isEmpty() || linhas.first().trimmed().split('\t') != kColunasCatalogo) malFormado(1, QStringLiteral("cabeçalho inesperado"));
  QVector<Linha> r;
  QSet<Chave> chaves;
  for (int i = 1; i < linhas.size(); ++i) {
    QString bruta = linhas[i];
    if (bruta.endsWith('\r')) bruta.chop(1);
    if (bruta.isEmpty()) continue;
    const QStringList c = bruta.split('\t');
    const int n = i + 1;
    if (c.size() != kColunasCatalogo.size()) malFormado(n, QStringLiteral("%1 colunas em vez de %2").arg(c.size()).arg(kColunasCatalogo.size()));
    Linha l;
    l.ordem = numeroCurto(c[0], n, "ordem");
    l.tabela = numeroCurto(c[1], n, "tabela");
    l.posicao = c[2];
    l.estacao = c[3];
    l.padrao = c[4];
    l.tipoPadrao = c[5];
    l.coment = c[6];
    l.seq = numeroCurto(c[7], n, "seq");
    l.modulo = c[8];
    l.obs = c[9];
    l.nome = c[10];
    if (l.ordem != r.size() + 1) malFormado(n, QStringLiteral("ordem %1 fora de sequência").arg(l.ordem));
    if (l.posicao.isEmpty() || l.modulo.isEmpty() || l.nome.isEmpty())
      malFormado(n, QStringLiteral("célula obrigatória vazia"));
    // The merge keeps the rows for every station; per-station rows are the stations' own.
    if (l.estacao != QLatin1String("GERAL")) malFormado(n, QStringLiteral("estação diferente de GERAL"));
    if (!l.tipoPadrao.isEmpty() && l.tipoPadrao != "caminho" && l.tipoPadrao != "instalacao")
      malFormado(n, QStringLiteral("tipo de padrão desconhecido: \"%1\"").arg(l.tipoPadrao));
    if (QString(l.posicao).remove(QStringLiteral("{empresa}")).remove(QStringLiteral("{estab}")).contains('{'))
      malFormado(n, QStringLiteral("código com modelo desconhecido"));
    if (chaves.contains({l.tabela, l.posicao})) malFormado(n, QStringLiteral("chave repetida %1/%2").arg(l.tabela).arg(l.posicao));
    chaves.insert({l.tabela, l.posicao});
    r.append(l);
  }
  return r;
}

QVector<Linha> Modelo() { return Interpreta(leArquivo()); }

QVector<Linha> Monta(short empresa, short estab) {
  QVector<Linha> r = Modelo();
  const QString emp = QString::number(empresa), est = QString::number(estab);
  const QString emp2 = ZerosEsquerda(int(empresa), 2);
  for (Linha& l : r) {
    l.posicao.replace(QStringLiteral("{empresa}"), emp).replace(QStringLiteral("{estab}"), est);
    l.coment.replace(QStringLiteral("{empresa2}"), emp2)
        .replace(QStringLiteral("{empresa}"), emp)
        .replace(QStringLiteral("{estab}"), est);
    if (l.tipoPadrao == "caminho") l.padrao = ui::App::Relative(l.padrao);
    else if (l.segredo()) l.padrao = Param::SenhaLiberacaoInicial();
  }
  return r;
}

bool Mescla(const QVector<Linha>& linhas) {
  const QString tabela = NomeTabela(QStringLiteral("parametros"));
  MensagemStatus(QStringLiteral("Criando Parâmentros ainda não cadastrados."));
  Progresso(0);
  auto termina = [] {
    Progresso(101);
    MensagemStatus(QString());
  };

  const int nivel = cnnBanco.transactionLevel();
  try {
    cnnBanco.BeginTrans();
    // Stations merging at the same moment take turns, so none adds a row another is adding.
    cnnBanco.LockForUpdate(QStringLiteral("parametros"));
    strSql = " select par_tabela, par_posicao, par_descricao, par_coment, par_seq, par_modulo, par_obs from " + tabela +
             " where par_estacao = ? ";
    db::Recordset rs;
    if (!abretabela(rs, strSql, cnnBanco, 1, {QStringLiteral("GERAL")})) {
      cnnBanco.RollbackTrans();
      termina();
      return false;
    }
    QHash<Chave, Guardado> guardados;
    for (; !rs.Eof(); rs.MoveNext())
      guardados.insert({rs.value(0).toInt(), NuloTexto(rs.value(1))},
                       {rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)});
    rs.Close();

    const QString atualiza = " update " + tabela +
                             " set par_seq = ?, par_modulo = ?, par_obs = ?, par_coment = ?"
                             " where par_tabela = ? and par_posicao = ? and par_estacao = ? ";
    const QString inclui = " insert into " + tabela +
                           " (par_tabela, par_posicao, par_descricao, par_coment, par_estacao, par_seq, par_modulo, par_obs)"
                           " values (?, ?, ?, ?, ?, ?, ?, ?) ";
    const QString trocaValor = " update " + tabela +
                               " set par_descricao = ? where par_tabela = ? and par_posicao = ? and par_estacao = ? ";
    const int n = linhas.size();
    for (int i = 0; i < n; ++i) {
      const Linha& l = linhas[i];
      Progresso(double(i + 1) / n * 100);
      const QVariantList chave = {int(l.tabela), l.posicao, l.estacao};
      const auto g = guardados.constFind({l.tabela, l.posicao});
      if (g == guardados.cend()) {
        const QVariant inicial = valorInicial(l);
        Executa(inclui, {int(l.tabela), l.posicao, inicial, l.coment, l.estacao, int(l.seq), l.modulo, l.obs});
        guardados.insert({l.tabela, l.posicao}, {inicial, l.coment, int(l.seq), l.modulo, l.obs});
        continue;
      }
      if (vb::IsNull(g->seq) || g->seq.toInt() != l.seq || difere(g->modulo, l.modulo) || difere(g->obs, l.obs) ||
          difere(g->coment, l.coment))
        Executa(atualiza, QVariantList{int(l.seq), l.modulo, l.obs, l.coment} + chave);
      const QString valor = NuloTexto(g->valor);
      if (l.segredo() && !valor.isEmpty() && !crypto::IsPasswordHash(valor))
        Executa(trocaValor, QVariantList{crypto::HashPassword(valor)} + chave);
    }
    Executa(" update " + tabela + " set par_modulo = ? where par_tabela = ? and (par_modulo is null or par_modulo <> ?) ",
            {QStringLiteral("IMPRESSORA"), 2, QStringLiteral("IMPRESSORA")});
    cnnBanco.CommitTrans();
  } catch (const vb::Error& e) {
    try {
      if (cnnBanco.transactionLevel() > nivel) cnnBanco.RollbackTrans();
    } catch (const vb::Error&) {
    }
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("FrmParametros.Cria_Param"));
    termina();
    strMensagem = QStringLiteral("Não foi possível atualizar a tabela de parâmetros!") + QChar(13) + e.description();
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Erro de parametrização");
    Mensagem();
    return false;
  }
  termina();
  return true;
}

bool Cria_Param() {
  QVector<Linha> linhas;
  try {
    linhas = Monta(intEmpresa, intEstab);
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("FrmParametros.Cria_Param"));
    strMensagem = QStringLiteral("Não foi possível ler o catálogo de parâmetros!") + QChar(13) + e.description();
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Erro de parametrização");
    Mensagem();
    return false;
  }
  return Mescla(linhas);
}

}  // namespace Catalogo
