#pragma once
// The window that opens a card window (the order-slip sale screen, a test's caller): what it
// hands in before showing the window, and what it receives when the window closes.

#include <QString>
#include <QtGlobal>
#include <optional>

// Set by the caller before the card window shows.
struct EntradaCartao {
  QString wWebConexao;   // address of the card web service's description (pos_conexao)
  QString wWebCodConv;   // the card administrator's number (pos_numero = con_cod_conv)
  QString wEmpresa;      // the agreement company chosen for the sale (con_codigo)
  qint16 wCodPos = 0;    // the administrator's number again, as a number
  qint32 wCodAcesso = 0; // associate card: the terminal's access code
  QString wSenAcesso;    // associate card: the terminal's access password, readable
};

// Written on every close of a card window: the holder handed back, or empty texts.
struct RetornoCartao {
  QString wNumCartao;
  std::optional<QString> wNumChapa;  // nullopt: left as the caller had it
  QString wNomeCartao;
  QString wNumDocto;                 // empty: no holder handed back
};

class AlvoCartao {
 public:
  virtual ~AlvoCartao() = default;
  virtual void RecebeCartao(const RetornoCartao& retorno) = 0;
};

// A card window opened by name (Formularios): the caller hands in what the window needs and
// itself as the target before it shows the window. A window that is no JanelaCartao gets
// nothing handed in.
class JanelaCartao {
 public:
  virtual ~JanelaCartao() = default;
  virtual void Prepara(const EntradaCartao& entrada, AlvoCartao* alvo) = 0;
};
