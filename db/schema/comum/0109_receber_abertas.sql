-- The open instalments (rd_saldo > 0, rd_status 'N') of the titles that name a customer, by
-- customer: the credit check sums a customer's open debt reading these alone, where the join
-- of his titles with their instalments read his whole history, paid or not. Kept by the
-- engine's triggers (0109_receber_abertas_gatilhos), whoever writes the titles or their
-- instalments; a file that rebuilds either table must make its triggers again.
create table receber_abertas (
  emp_codigo smallint    not null,
  rec_docto  varchar(20) not null,
  rd_parcela smallint    not null,
  cf_docto   varchar(18) not null,
  rd_vencto  timestamp,
  rd_saldo   numeric(19,4),
  primary key (emp_codigo, rec_docto, rd_parcela)
);
create index receber_abertas_cliente on receber_abertas (emp_codigo, cf_docto, rd_vencto, rd_saldo);

insert into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
  select d.emp_codigo, d.rec_docto, d.rd_parcela, r.cf_docto, d.rd_vencto, d.rd_saldo
    from receber_detalhe d join receber r on r.emp_codigo = d.emp_codigo and r.rec_docto = d.rec_docto
   where d.rd_saldo > 0 and d.rd_status = 'N' and r.cf_docto is not null;
