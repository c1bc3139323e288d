-- Keep receber_abertas (comum/0109_receber_abertas) in step with the titles and instalments.

create trigger receber_abertas_parcela_inclui after insert on receber_detalhe
  when new.rd_saldo > 0 and new.rd_status = 'N'
begin
  insert or replace into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
    select new.emp_codigo, new.rec_docto, new.rd_parcela, r.cf_docto, new.rd_vencto, new.rd_saldo from receber r
     where r.emp_codigo = new.emp_codigo and r.rec_docto = new.rec_docto and r.cf_docto is not null;
end;

create trigger receber_abertas_parcela_altera after update of emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_saldo,
  rd_status on receber_detalhe
begin
  delete from receber_abertas
   where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto and rd_parcela = old.rd_parcela;
  insert or replace into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
    select new.emp_codigo, new.rec_docto, new.rd_parcela, r.cf_docto, new.rd_vencto, new.rd_saldo from receber r
     where r.emp_codigo = new.emp_codigo and r.rec_docto = new.rec_docto and r.cf_docto is not null
       and new.rd_saldo > 0 and new.rd_status = 'N';
end;

create trigger receber_abertas_parcela_exclui after delete on receber_detalhe
begin
  delete from receber_abertas
   where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto and rd_parcela = old.rd_parcela;
end;

-- A title written after its instalments, or given another customer or key.
create trigger receber_abertas_titulo_inclui after insert on receber
  when new.cf_docto is not null
begin
  insert or replace into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
    select d.emp_codigo, d.rec_docto, d.rd_parcela, new.cf_docto, d.rd_vencto, d.rd_saldo from receber_detalhe d
     where d.emp_codigo = new.emp_codigo and d.rec_docto = new.rec_docto and d.rd_saldo > 0 and d.rd_status = 'N';
end;

create trigger receber_abertas_titulo_altera after update of emp_codigo, rec_docto, cf_docto on receber
begin
  delete from receber_abertas where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto;
  insert or replace into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
    select d.emp_codigo, d.rec_docto, d.rd_parcela, new.cf_docto, d.rd_vencto, d.rd_saldo from receber_detalhe d
     where d.emp_codigo = new.emp_codigo and d.rec_docto = new.rec_docto and d.rd_saldo > 0 and d.rd_status = 'N'
       and new.cf_docto is not null;
end;

create trigger receber_abertas_titulo_exclui after delete on receber
begin
  delete from receber_abertas where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto;
end;
