-- The order-slip sale screen: the government pharmacy programme's confirmed items of the
-- current request (one request at a time for the whole installation, no station column),
-- read by the line pricing for the patient's share of each product.
create table spool_farmaciapopularconfirma (
  id                  {{AUTO_ID}},
  prod_codigo         varchar(20),
  valor_parc_paciente numeric(19,4)
);
