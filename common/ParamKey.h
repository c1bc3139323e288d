#pragma once
// The key of one parameter: its group (par_tabela) and its code (par_posicao). The named
// keys are in ParamChaves.h (generated from common/parametros/catalogo.tsv); read and write through the overloads below, which take the
// session's station rules of LeParametro and GravaParametro.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace Param {

struct ParamKey {
  static constexpr int kTamanho = 20;  // width of par_posicao

  short tabela = 0;
  char posicao[kTamanho + 1] = {};

  QString codigo() const { return QString::fromLatin1(posicao); }
  friend constexpr bool operator==(const ParamKey&, const ParamKey&) = default;

  // One piece of a code built at run time: a text or a number written in decimal digits.
  struct Parte {
    Parte(const char* t) : texto(QString::fromLatin1(t)) {}
    Parte(const QString& t) : texto(t) {}
    Parte(int n) : texto(QString::number(n)) {}
    QString texto;
  };
  // The pieces joined without separator ("11", company 1, establishment 2 -> "1112").
  // Raises error 5 when the code is wider than the column.
  static ParamKey Composta(short tabela, std::initializer_list<Parte> partes);
};

// "6/08", as messages write a key.
QString Rotulo(const ParamKey& chave);

// FuncoesDiv::LeParametro and FuncoesDiv::GravaParametro of one named key; an empty station
// is the "GERAL" row.
QString LeParametro(const ParamKey& chave, bool obrigatorio = false, const QString& estacao = {});
void GravaParametro(const ParamKey& chave, const QString& valor, const QString& comentario,
                    const QString& estacao, short seq, const QString& modulo, const QString& obs);

// The parameters of one piece of work (a line typed into a sale) read in one statement:
// Le reads the keys' "GERAL" rows and the station's and opens the lot; while it is open,
// LeParametro answers a key held and reads any other once, keeping it. Each answer shows
// the status texts and the messages of a missing or empty required parameter as
// Param::LeParametro does. Esquece closes it (a closed lot reads every time, as
// Param::LeParametro); so do a new Le, a parameter written through GravaParametro and a
// change of station. While a UsaLote of it lives, every LeParametro of the parameters table
// (FuncoesDiv's and Param's) goes through it: the routines the work calls read it unchanged.
// A new Le of the same keys and station takes the rows of the last one again, without a
// statement, while the connection's data stamp (db::Connection::CarimboDados) is the one
// they were read under; on an engine without a stamp each Le reads.
class LoteParametros {
 public:
  void Le(std::initializer_list<ParamKey> chaves) { Le(std::vector<ParamKey>(chaves)); }
  // Keys some of which are built at run time (ParamKey::Composta).
  void Le(const std::vector<ParamKey>& chaves);
  // The read Le makes of those keys for the session's station (its text and values), for a
  // work that reads it ahead with others (FuncoesDiv::LeiturasProntas).
  static std::pair<QString, QVariantList> Leitura(std::initializer_list<ParamKey> chaves) {
    return Leitura(std::vector<ParamKey>(chaves));
  }
  static std::pair<QString, QVariantList> Leitura(const std::vector<ParamKey>& chaves);
  QString LeParametro(const ParamKey& chave, bool obrigatorio = false, const QString& estacao = {});
  QString LeParametro(short tabela, const QString& posicao, bool obrigatorio, const QString& estacao);
  void Esquece();
  bool aberto() const { return aberto_; }

  // The row of one key and station: found or not, and its par_descricao (Null kept).
  struct Linha {
    bool achou = false;
    QVariant valor;
  };

 private:
  QHash<QString, Linha> linhas_;
  QString estacao_;
  int geracao_ = -1;
  bool aberto_ = false;
  // The rows of the last Le that read, and what they were read for and under.
  struct Guardado {
    std::vector<ParamKey> chaves;
    QString estacao;
    QString tabela;
    int geracao = -1;
    quint64 carimbo = 0;
    QHash<QString, Linha> linhas;
  };
  std::optional<Guardado> guardado_;
  // The lot that was in use when this one was made the one in use: a key this one does not hold
  // is asked there.
  LoteParametros* externo_ = nullptr;
  friend class UsaLote;
};

// Makes a lot the one LeParametro reads through, for the scope it lives in (they nest: what the
// inner one does not hold is read through the outer one).
class UsaLote {
 public:
  explicit UsaLote(LoteParametros& lote);
  ~UsaLote();
  UsaLote(const UsaLote&) = delete;
  UsaLote& operator=(const UsaLote&) = delete;

 private:
  LoteParametros& lote_;
  LoteParametros* anterior_;
  LoteParametros* externo_;
};

}  // namespace Param
